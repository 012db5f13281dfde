#pragma once
// The report files of a table view: a text report or an HTML page around a table saver, the
// format chosen by the file's extension.

#include <string>

class ISavable;
class TTextFileStream;

// The title line, then the saver's table for Header and Details.
void WriteTextReport(ISavable& TextSaver, TTextFileStream& Stream, const std::string& Title,
                     const std::string& Header, const std::string& Details);

// The HTML page: head with Title, the style sheets "stats.css" and "style.css" and the
// "windows-1251" character set, then the saver's table for Header and Details.
void WriteHTMLReport(ISavable& HTMLSaver, TTextFileStream& Stream, const std::string& Title,
                     const std::string& Header, const std::string& Details);

// Writes FileName: ".TXT" a text report, ".HTM" or ".HTML" an HTML page (the extension in any
// case). Any other name raises EKVTError ("msgNotAReportFile") before a file is touched. The
// file is replaced only when the whole report was written; failures raise EKVTError.
void SaveGridReport(ISavable& HTMLSaver, ISavable& TextSaver, const std::string& FileName,
                    const std::string& Title, const std::string& Header,
                    const std::string& Details);
