#pragma once
// The name-prefix filter of the folder search: the user types prefixes separated by ";", and
// a name passes when it begins with one of them. Plain 8-bit text, no Qt.

#include <string>
#include <vector>

// Upper-cased (code page aware), blank-collapsed, sorted byte-wise, without empty items and
// without any item that a shorter item already covers.
void ParsePrefixList(const std::string& Text, std::vector<std::string>& List);

// An empty list passes every name; otherwise the upper-cased name must begin with an item of
// List, a list that ParsePrefixList made.
bool MatchesPrefixList(const std::string& Name, const std::vector<std::string>& List);
