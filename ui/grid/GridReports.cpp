/*
 * Writes a table report through an ISavable saver into a TTextFileStream, either as a title line
 * followed by the table or inside a fixed HTML page. SaveGridReport picks the format from the
 * upper-cased extension of the file name. It refuses other names before any stream is opened, and
 * commits the stream only once the whole report has been written.
 */
#include "ui/grid/GridReports.h"

#include <filesystem>

#include "model/Errors.h"
#include "model/StrUtils.h"
#include "model/TextFile.h"
#include "ui/base/QtText.h"

void WriteTextReport(ISavable& TextSaver, TTextFileStream& Stream, const std::string& Title,
                     const std::string& Header, const std::string& Details) {
    Stream.WriteLine(Title);
    TextSaver.Save(Stream, Header, Details);
}

void WriteHTMLReport(ISavable& HTMLSaver, TTextFileStream& Stream, const std::string& Title,
                     const std::string& Header, const std::string& Details) {
    Stream.WriteLine("<HTML>");
    Stream.WriteLine("<HEAD>");
    Stream.WriteLine("<TITLE>" + Title + "</TITLE>");
    Stream.WriteLine("<LINK href='stats.css' rel='stylesheet' type='text/css' />");
    Stream.WriteLine("<LINK href='style.css' rel='stylesheet' type='text/css' />");
    Stream.WriteLine(
        "<META content='text/html; charset=windows-1251' http-equiv='Content-Type' />");
    Stream.WriteLine("</HEAD>");
    Stream.WriteLine("<BODY>");
    Stream.WriteLine("<DIV align='center'>");
    HTMLSaver.Save(Stream, Header, Details);
    Stream.WriteLine("</DIV>");
    Stream.WriteLine("<BR>");
    Stream.WriteLine("</BODY>");
    Stream.WriteLine("</HTML>");
}

void SaveGridReport(ISavable& HTMLSaver, ISavable& TextSaver, const std::string& FileName,
                    const std::string& Title, const std::string& Header,
                    const std::string& Details) {
    // Upper-casing lets ".txt", ".Html" and the like match. A name with no extension gives an
    // empty string and is refused.
    const std::string Extension =
        AnsiUpperCase(std::filesystem::path(FileName).extension().string());
    const bool Text = Extension == ".TXT";
    // Refused before anything is written: a name of another kind may be any file of the user's,
    // the open tournament included, and a report must never replace it.
    if (!Text && Extension != ".HTM" && Extension != ".HTML")
        throw EKVTError(
            MakeLTextParams("msgNotAReportFile", FromQStringMarked(PathToQString(FileName))));
    TTextFileStream Stream(FileName);
    if (Text)
        WriteTextReport(TextSaver, Stream, Title, Header, Details);
    else
        WriteHTMLReport(HTMLSaver, Stream, Title, Header, Details);
    // An exception thrown by a saver skips this Commit, so only a complete report is committed.
    Stream.Commit();
}
