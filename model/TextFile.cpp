/*
 * Lines build up in memory; Commit writes them through WriteFileAtomically.
 */
#include "model/TextFile.h"

#include "model/SafeFile.h"

void TTextFileStream::WriteLine(const std::string& S) {
    FBytes += S;
    FBytes += "\r\n";
}

void TTextFileStream::Commit() const {
    WriteFileAtomically(FFileName, FBytes);
}
