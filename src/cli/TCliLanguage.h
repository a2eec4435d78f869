#pragma once

#include "localisation/TQtTranslations.h"

#include <memory>

class TLocalizator;

// The one language of a run of skarvo-cli, for its own texts, the shared
// code's and Qt's alike: the language the program folder's settings name,
// else the user's locale's (see StartLanguageName). The language files are
// read from the folder "lng" of the program folder; without that folder the
// texts stay Czech and nothing is made there. The translator is installed
// while the object lives.
class TCliLanguage
{
public:
    TCliLanguage();
    ~TCliLanguage();
    TCliLanguage(const TCliLanguage&) = delete;
    TCliLanguage& operator=(const TCliLanguage&) = delete;

private:
    std::unique_ptr<TLocalizator> FEngine;
    TQtTranslations FQtTranslations;
};
