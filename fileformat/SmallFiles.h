#pragma once
// The two small binary files in the program folder: the program-wide country list and the
// start-up record. Both use the plain (unscrambled) stream primitives and carry no signature.
// Each is built whole in memory and replaces the file atomically.

#include <string>

class TCountryList;
class TStartUp;

inline constexpr const char* CountryListFileName = "countries.dat";
inline constexpr const char* StartUpFileName = "kvt.stu";
// The program's own default country list, shipped beside the executable: one country a line,
// "Name" or "Name|Second name"; ids follow the line order from 0.
inline constexpr const char* DefaultCountryListFileName = "countries.txt";

// Most recent files the start-up record keeps.
inline constexpr int StartUpMaxRecent = 5;

enum class TSmallFileStatus {
    sfLoaded,
    sfMissing,    // no file of that name
    sfUnreadable, // a file is there but could not be opened or read
    sfDamaged,    // the content is not what the program writes
};

struct TCountryListLoad {
    TSmallFileStatus Status = TSmallFileStatus::sfLoaded;
    // Translated text for the user when the list did not come from the file; names the file.
    std::string Warning;
    // Saving over a file that exists but could not be read would destroy it: the caller saves
    // the list at close only when this is true.
    bool MayOverwrite() const {
        return Status == TSmallFileStatus::sfLoaded || Status == TSmallFileStatus::sfMissing;
    }
};

// Reads the list file; on success the list holds its countries sorted by name, with the id
// hash built. Raises EKVTFileOpenError or EKVTDamagedFile naming the file, and then leaves the
// list as it was.
void LoadCountryListFromFile(TCountryList& List, const std::string& FileName);
// Writes the countries in ascending id order; afterwards the list is in name order.
void SaveCountryListToFile(TCountryList& List, const std::string& FileName);
// Builds the list from the text form of the default list; the same errors as the file reader.
void LoadDefaultCountryList(TCountryList& List, const std::string& TextFileName);
// Start-up: the list file, else the default list with a warning. Never raises for a bad file;
// when the default list cannot be read either, the list is empty and the warning says so too.
TCountryListLoad LoadCountryList(TCountryList& List, const std::string& FileName,
                                 const std::string& DefaultTextFileName);

// Keeps whatever was read before a missing or damaged part: the folders read so far and at
// most the record's maximum of recent files; reading stops at the end of the file.
TSmallFileStatus LoadStartUpFromFile(TStartUp& StartUp, const std::string& FileName);
// Writes at most the record's maximum of recent files.
void SaveStartUpToFile(const TStartUp& StartUp, const std::string& FileName);
