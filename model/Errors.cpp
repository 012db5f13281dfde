#include "model/Errors.h"

EKVTError::EKVTError(const TLText& Msg) : FLText(Msg), FMessage(TranslateLText(Msg, tfMessage)) {}

EKVTError::EKVTError(const std::string& Key)
    : FLText(MakeLTextKey(Key)), FMessage(TranslateKey(Key, tfMessage)) {}
