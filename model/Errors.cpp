/*
 * Makes each exception's message at construction. The public constructors translate a label text
 * or key, and the protected one takes a message ready made. EKVTErrorList joins its messages one a
 * line.
 */
#include "model/Errors.h"

EKVTError::EKVTError(const TLText& Msg) : FLText(Msg), FMessage(TranslateLText(Msg, tfMessage)) {}

EKVTError::EKVTError(const std::string& Key)
    : FLText(MakeLTextKey(Key)), FMessage(TranslateKey(Key, tfMessage)) {}

EKVTError::EKVTError(const TLText& Msg, std::string Message)
    : FLText(Msg), FMessage(std::move(Message)) {}

namespace {

std::string JoinLines(const std::vector<std::string>& Lines) {
    std::string Text;
    for (std::size_t I = 0; I < Lines.size(); ++I)
        Text += (I > 0 ? "\n" : "") + Lines[I];
    return Text;
}

} // namespace

EKVTErrorList::EKVTErrorList(const TLText& First, const std::vector<std::string>& Messages)
    : EKVTError(First, JoinLines(Messages)) {}
