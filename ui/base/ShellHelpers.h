#pragma once
// The desktop services the program asks for: opening a web page or an exported HTML file in
// the user's browser, and choosing a folder.

#include <string>

class QWidget;

// Opens a URL or a file path (8-bit text) with the desktop's URL opener. An empty target or a
// refusal of the desktop opens nothing and reports nothing; the answer is whether the desktop
// accepted the request.
bool OpenInHTMLViewer(const std::string& Target);

// The folder selection dialog with the given caption, starting in Root. True and Folder set
// when the user chose a folder. Root and Folder are the bytes the file system holds.
bool BrowseForFolder(const std::string& Caption, const std::string& Root, std::string& Folder,
                     QWidget* Parent = nullptr);
