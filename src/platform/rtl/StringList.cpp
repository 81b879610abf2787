#include "platform/rtl/StringList.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <ostream>

#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace {

constexpr const char* cSortedListError = "Operação não permitida em lista ordenada";
constexpr const char* cDuplicateString = "A lista de strings não permite duplicatas";

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

// ---------------------------------------------------------------- TStrings

void TStrings::RaiseIndexError(int prIndex) {
  throw EStringListError("Índice da lista fora dos limites (" + std::to_string(prIndex) + ")");
}

void TStrings::CheckIndex(int prIndex) const {
  if (prIndex < 0 || prIndex >= Count()) RaiseIndexError(prIndex);
}

TObject* TStrings::Objects(int prIndex) const {
  CheckIndex(prIndex);
  return nullptr;
}

void TStrings::PutObject(int prIndex, TObject*) { CheckIndex(prIndex); }

int TStrings::AddObject(const std::string& prValue, TObject* prObject) {
  int wIndex = Count();
  InsertObject(wIndex, prValue, prObject);
  return wIndex;
}

void TStrings::AddStrings(const TStrings& prStrings) {
  if (&prStrings == this) {
    std::vector<std::string> wCopy = ToVector();
    std::vector<TObject*> wObjects;
    for (int i = 0; i < Count(); ++i) wObjects.push_back(Objects(i));
    for (size_t i = 0; i < wCopy.size(); ++i) AddObject(wCopy[i], wObjects[i]);
    return;
  }
  for (int i = 0; i < prStrings.Count(); ++i) AddObject(prStrings.Strings(i), prStrings.Objects(i));
}

void TStrings::AddStrings(const std::vector<std::string>& prStrings) {
  for (const std::string& s : prStrings) Add(s);
}

void TStrings::AddStrings(std::initializer_list<std::string_view> prStrings) {
  for (std::string_view s : prStrings) Add(std::string(s));
}

void TStrings::Assign(const TStrings& prSource) {
  if (&prSource == this) return;
  Clear();
  AssignSettings(prSource);
  AddStrings(prSource);
}

void TStrings::AssignSettings(const TStrings& prSource) {
  FDelimiter = prSource.FDelimiter;
  FQuoteChar = prSource.FQuoteChar;
  FNameValueSeparator = prSource.FNameValueSeparator;
  FStrictDelimiter = prSource.FStrictDelimiter;
  FLineBreak = prSource.FLineBreak;
  FEncoding = prSource.FEncoding;
}

void TStrings::Exchange(int prIndex1, int prIndex2) {
  CheckIndex(prIndex1);
  CheckIndex(prIndex2);
  if (prIndex1 == prIndex2) return;
  std::string wS1 = Strings(prIndex1);
  TObject* wO1 = Objects(prIndex1);
  Put(prIndex1, Strings(prIndex2));
  PutObject(prIndex1, Objects(prIndex2));
  Put(prIndex2, wS1);
  PutObject(prIndex2, wO1);
}

void TStrings::Move(int prCurIndex, int prNewIndex) {
  CheckIndex(prCurIndex);
  CheckIndex(prNewIndex);
  if (prCurIndex == prNewIndex) return;
  std::string wString = Strings(prCurIndex);
  TObject* wObject = Objects(prCurIndex);
  PutObject(prCurIndex, nullptr);  // so an owning list does not free it on Delete
  Delete(prCurIndex);
  InsertObject(prNewIndex, wString, wObject);
}

bool TStrings::Equals(const TStrings& prOther) const {
  if (Count() != prOther.Count()) return false;
  for (int i = 0; i < Count(); ++i)
    if (Strings(i) != prOther.Strings(i)) return false;
  return true;
}

std::vector<std::string> TStrings::ToVector() const {
  std::vector<std::string> w;
  w.reserve(static_cast<size_t>(Count()));
  for (int i = 0; i < Count(); ++i) w.push_back(Strings(i));
  return w;
}

int TStrings::CompareStrings(std::string_view prS1, std::string_view prS2) const { return AnsiCompareText(prS1, prS2); }

int TStrings::IndexOf(const std::string& prValue) const {
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(Strings(i), prValue) == 0) return i;
  return -1;
}

int TStrings::IndexOfName(std::string_view prName) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& s = Strings(i);
    size_t p = s.find(FNameValueSeparator);
    if (p != std::string::npos && CompareStrings(std::string_view(s).substr(0, p), prName) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfObject(const TObject* prObject) const {
  for (int i = 0; i < Count(); ++i)
    if (Objects(i) == prObject) return i;
  return -1;
}

std::string TStrings::Names(int prIndex) const {
  const std::string& s = Strings(prIndex);
  size_t p = s.find(FNameValueSeparator);
  return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStrings::ValueFromIndex(int prIndex) const {
  if (prIndex < 0) return {};
  const std::string& s = Strings(prIndex);
  size_t p = s.find(FNameValueSeparator);
  return p == std::string::npos ? std::string() : s.substr(p + 1);
}

std::string TStrings::Values(std::string_view prName) const {
  int i = IndexOfName(prName);
  return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStrings::SetValues(std::string_view prName, const std::string& prValue) {
  int i = IndexOfName(prName);
  if (prValue.empty()) {
    if (i >= 0) Delete(i);
    return;
  }
  std::string wItem = std::string(prName) + FNameValueSeparator + prValue;
  if (i < 0)
    Add(wItem);
  else
    SetValueFromIndex(i, prValue);
}

void TStrings::SetValueFromIndex(int prIndex, const std::string& prValue) {
  if (prValue.empty()) {
    if (prIndex >= 0) Delete(prIndex);
    return;
  }
  if (prIndex < 0) {
    Add(std::string(1, FNameValueSeparator) + prValue);
    return;
  }
  std::string wItem = Names(prIndex) + FNameValueSeparator + prValue;
  Put(prIndex, wItem);
}

std::string TStrings::Text() const {
  std::string w;
  for (int i = 0; i < Count(); ++i) {
    w += Strings(i);
    w += FLineBreak;
  }
  return w;
}

void TStrings::SetText(std::string_view prText) {
  BeginUpdate();
  Clear();
  size_t wStart = 0, i = 0;
  const size_t n = prText.size();
  while (i < n) {
    char c = prText[i];
    if (c == '\r' || c == '\n') {
      Add(std::string(prText.substr(wStart, i - wStart)));
      if (c == '\r' && i + 1 < n && prText[i + 1] == '\n') ++i;
      wStart = ++i;
    } else {
      ++i;
    }
  }
  if (wStart < n) Add(std::string(prText.substr(wStart)));
  EndUpdate();
}

std::string TStrings::DelimitedText() const { return JoinDelimited(FDelimiter, FQuoteChar, FStrictDelimiter); }

void TStrings::SetDelimitedText(std::string_view prText) {
  SplitDelimited(prText, FDelimiter, FQuoteChar, FStrictDelimiter);
}

std::string TStrings::CommaText() const { return JoinDelimited(',', '"', false); }

void TStrings::SetCommaText(std::string_view prText) { SplitDelimited(prText, ',', '"', false); }

std::string TStrings::JoinDelimited(char prDelimiter, char prQuote, bool prStrict) const {
  if (Count() == 1 && Strings(0).empty()) return std::string(2, prQuote);
  std::string w;
  for (int i = 0; i < Count(); ++i) {
    const std::string& s = Strings(i);
    bool wQuote = std::any_of(s.begin(), s.end(), [&](char c) {
      return (!prStrict && IsBlankOrControl(c)) || c == prQuote || c == prDelimiter;
    });
    if (i > 0) w.push_back(prDelimiter);
    w += wQuote ? AnsiQuotedStr(s, prQuote) : s;
  }
  return w;
}

void TStrings::SplitDelimited(std::string_view prText, char prDelimiter, char prQuote, bool prStrict) {
  BeginUpdate();
  Clear();
  const size_t n = prText.size();
  size_t p = 0;
  auto SkipBlanks = [&] {
    if (!prStrict)
      while (p < n && IsBlankOrControl(prText[p])) ++p;
  };
  SkipBlanks();
  while (p < n) {
    std::string wItem;
    if (prText[p] == prQuote) {
      // Quoted: up to the closing quote, doubled quotes standing for one; an unclosed quote
      // runs to the end of the text.
      ++p;
      while (p < n) {
        if (prText[p] == prQuote) {
          if (p + 1 < n && prText[p + 1] == prQuote) {
            wItem.push_back(prQuote);
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        wItem.push_back(prText[p++]);
      }
    } else {
      size_t wStart = p;
      while (p < n && prText[p] != prDelimiter && (prStrict || !IsBlankOrControl(prText[p]))) ++p;
      wItem.assign(prText.substr(wStart, p - wStart));
    }
    Add(wItem);
    SkipBlanks();
    if (p < n && prText[p] == prDelimiter) {
      if (p + 1 == n) Add(std::string());  // a delimiter at the very end ends an empty item
      ++p;
      SkipBlanks();
    }
  }
  EndUpdate();
}

void TStrings::LoadFromFile(const std::string& prFileName, TTextEncoding prEncoding) {
  std::string wBytes = ReadFileBytes(prFileName);
  TTextEncoding wFound = prEncoding == teAuto ? DetectEncoding(wBytes) : prEncoding;
  if (HasUtf8Bom(wBytes) && IsValidUtf8(std::string_view(wBytes).substr(3))) wFound = teUTF8;
  SetText(DecodeText(wBytes, prEncoding));
  FEncoding = wFound;
}

void TStrings::LoadFromStream(std::istream& prStream, TTextEncoding prEncoding) {
  std::string wBytes((std::istreambuf_iterator<char>(prStream)), std::istreambuf_iterator<char>());
  TTextEncoding wFound = prEncoding == teAuto ? DetectEncoding(wBytes) : prEncoding;
  if (HasUtf8Bom(wBytes) && IsValidUtf8(std::string_view(wBytes).substr(3))) wFound = teUTF8;
  SetText(DecodeText(wBytes, prEncoding));
  FEncoding = wFound;
}

void TStrings::SaveToFile(const std::string& prFileName) const { SaveToFile(prFileName, FEncoding); }

void TStrings::SaveToFile(const std::string& prFileName, TTextEncoding prEncoding) const {
  WriteFileBytes(prFileName, EncodeText(Text(), prEncoding));
}

void TStrings::SaveToStream(std::ostream& prStream, TTextEncoding prEncoding) const {
  std::string wBytes = EncodeText(Text(), prEncoding);
  prStream.write(wBytes.data(), static_cast<std::streamsize>(wBytes.size()));
}

// ---------------------------------------------------------------- TStringList

TStringList::~TStringList() {
  if (FOwnsObjects)
    for (TItem& wItem : FItems) delete wItem.FObject;
}

const std::string& TStringList::Strings(int prIndex) const {
  CheckIndex(prIndex);
  return FItems[static_cast<size_t>(prIndex)].FString;
}

TObject* TStringList::Objects(int prIndex) const {
  CheckIndex(prIndex);
  return FItems[static_cast<size_t>(prIndex)].FObject;
}

void TStringList::Put(int prIndex, const std::string& prValue) {
  if (FSorted) throw EStringListError(cSortedListError);
  CheckIndex(prIndex);
  FItems[static_cast<size_t>(prIndex)].FString = prValue;
}

void TStringList::PutObject(int prIndex, TObject* prObject) {
  CheckIndex(prIndex);
  FItems[static_cast<size_t>(prIndex)].FObject = prObject;
}

void TStringList::InsertObject(int prIndex, const std::string& prValue, TObject* prObject) {
  if (FSorted) throw EStringListError(cSortedListError);
  if (prIndex < 0 || prIndex > Count()) RaiseIndexError(prIndex);
  FItems.insert(FItems.begin() + prIndex, TItem{prValue, prObject});
}

void TStringList::Delete(int prIndex) {
  CheckIndex(prIndex);
  TObject* wObject = FItems[static_cast<size_t>(prIndex)].FObject;
  FItems.erase(FItems.begin() + prIndex);
  if (FOwnsObjects) delete wObject;
}

void TStringList::Clear() {
  std::vector<TItem> wOld;
  wOld.swap(FItems);
  if (FOwnsObjects)
    for (TItem& wItem : wOld) delete wItem.FObject;
}

int TStringList::AddObject(const std::string& prValue, TObject* prObject) {
  int wIndex = Count();
  if (FSorted && Find(prValue, wIndex)) {
    if (FDuplicates == dupIgnore) return wIndex;
    if (FDuplicates == dupError) throw EStringListError(cDuplicateString);
  }
  FItems.insert(FItems.begin() + wIndex, TItem{prValue, prObject});
  return wIndex;
}

int TStringList::IndexOf(const std::string& prValue) const {
  if (!FSorted) return TStrings::IndexOf(prValue);
  int wIndex;
  return Find(prValue, wIndex) ? wIndex : -1;
}

void TStringList::Assign(const TStrings& prSource) {
  if (&prSource == this) return;
  const auto* wList = dynamic_cast<const TStringList*>(&prSource);
  if (wList == nullptr) {
    TStrings::Assign(prSource);
    return;
  }
  Clear();
  AssignSettings(prSource);
  FSorted = wList->FSorted;
  FDuplicates = wList->FDuplicates;
  FCaseSensitive = wList->FCaseSensitive;
  FItems = wList->FItems;  // in the source's order, duplicates included
}

void TStringList::Exchange(int prIndex1, int prIndex2) {
  if (FSorted) throw EStringListError(cSortedListError);
  CheckIndex(prIndex1);
  CheckIndex(prIndex2);
  std::swap(FItems[static_cast<size_t>(prIndex1)], FItems[static_cast<size_t>(prIndex2)]);
}

void TStringList::Move(int prCurIndex, int prNewIndex) {
  if (FSorted) throw EStringListError(cSortedListError);
  CheckIndex(prCurIndex);
  CheckIndex(prNewIndex);
  TItem wItem = std::move(FItems[static_cast<size_t>(prCurIndex)]);
  FItems.erase(FItems.begin() + prCurIndex);
  FItems.insert(FItems.begin() + prNewIndex, std::move(wItem));
}

void TStringList::SetValueFromIndex(int prIndex, const std::string& prValue) {
  if (!FSorted || prIndex < 0 || prValue.empty()) {
    TStrings::SetValueFromIndex(prIndex, prValue);
    return;
  }
  CheckIndex(prIndex);
  std::string wItem = Names(prIndex) + NameValueSeparator() + prValue;
  TObject* wObject = FItems[static_cast<size_t>(prIndex)].FObject;
  TItem wAntigo = FItems[static_cast<size_t>(prIndex)];
  FItems.erase(FItems.begin() + prIndex);
  int wIndex = Count();
  if (Find(wItem, wIndex) && FDuplicates != dupAccept) {
    if (FDuplicates == dupError) {
      FItems.insert(FItems.begin() + prIndex, std::move(wAntigo));
      throw EStringListError(cDuplicateString);
    }
    // The same text is already there: the list keeps one item.
    if (FOwnsObjects && wObject != FItems[static_cast<size_t>(wIndex)].FObject) delete wObject;
    return;
  }
  FItems.insert(FItems.begin() + wIndex, TItem{wItem, wObject});
}

bool TStringList::Find(const std::string& prValue, int& prIndex) const {
  int L = 0, H = Count() - 1;
  bool wFound = false;
  while (L <= H) {
    int I = (L + H) / 2;
    int C = CompareStrings(FItems[static_cast<size_t>(I)].FString, prValue);
    if (C < 0) {
      L = I + 1;
    } else {
      H = I - 1;
      if (C == 0) {
        wFound = true;
        if (FDuplicates != dupAccept) L = I;
      }
    }
  }
  prIndex = L;
  return wFound;
}

void TStringList::Sort() {
  std::stable_sort(FItems.begin(), FItems.end(),
                   [this](const TItem& a, const TItem& b) { return CompareStrings(a.FString, b.FString) < 0; });
}

void TStringList::SetSorted(bool prValue) {
  if (prValue && !FSorted) Sort();
  FSorted = prValue;
}

void TStringList::SetCaseSensitive(bool prValue) {
  if (prValue == FCaseSensitive) return;
  FCaseSensitive = prValue;
  if (FSorted) Sort();
}

int TStringList::CompareStrings(std::string_view prS1, std::string_view prS2) const {
  return FCaseSensitive ? AnsiCompareStr(prS1, prS2) : AnsiCompareText(prS1, prS2);
}

}  // namespace escrita
