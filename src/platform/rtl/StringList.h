#pragma once
// String lists: TStrings (the interface controls and readers share) and TStringList (the
// in-memory list, optionally sorted, with item objects that it may own).
//
// Text is UTF-8. Indexes are 0-based as in the platform. Properties are methods: Count(),
// Strings(i) / operator[](i), Put(i, s) (also SetStrings), Objects(i), PutObject(i, o) (also
// SetObjects), Text() / SetText(), CommaText() / SetCommaText(), and so on.

#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

// A list index out of range, a duplicate refused, an operation a sorted list cannot do.
class EStringListError : public Exception {
public:
  using Exception::Exception;
};

enum TDuplicates : int { dupIgnore, dupAccept, dupError };

class TStrings : public TObject {
public:
  TStrings() = default;
  ~TStrings() override = default;
  TStrings(const TStrings&) = delete;
  TStrings& operator=(const TStrings&) = delete;

  // --- primitives a concrete list provides
  virtual int Count() const = 0;
  // Raises EStringListError when prIndex is out of range.
  virtual const std::string& Strings(int prIndex) const = 0;
  virtual TObject* Objects(int prIndex) const;  // nullptr unless the list keeps objects
  virtual void Put(int prIndex, const std::string& prValue) = 0;
  virtual void PutObject(int prIndex, TObject* prObject);
  virtual void InsertObject(int prIndex, const std::string& prValue, TObject* prObject) = 0;
  virtual void Delete(int prIndex) = 0;
  virtual void Clear() = 0;

  // --- built on the primitives
  const std::string& operator[](int prIndex) const { return Strings(prIndex); }
  void SetStrings(int prIndex, const std::string& prValue) { Put(prIndex, prValue); }
  void SetObjects(int prIndex, TObject* prObject) { PutObject(prIndex, prObject); }

  // Appends (a sorted list inserts in order); answers the index of the item.
  int Add(const std::string& prValue) { return AddObject(prValue, nullptr); }
  virtual int AddObject(const std::string& prValue, TObject* prObject);
  void Insert(int prIndex, const std::string& prValue) { InsertObject(prIndex, prValue, nullptr); }
  void AddStrings(const TStrings& prStrings);
  void AddStrings(const std::vector<std::string>& prStrings);
  void AddStrings(std::initializer_list<std::string_view> prStrings);
  // Replaces the contents (strings and objects) and the delimiter settings with prSource's
  // (a TStringList also takes Sorted, Duplicates and CaseSensitive). The objects are shared, not
  // copied: an owning list must not take the objects of another owning list.
  virtual void Assign(const TStrings& prSource);
  // Both raise EStringListError on a sorted list (they would break its order).
  virtual void Exchange(int prIndex1, int prIndex2);
  virtual void Move(int prCurIndex, int prNewIndex);
  bool Equals(const TStrings& prOther) const;  // same strings in the same order (exact compare)
  std::vector<std::string> ToVector() const;

  // -1 when absent. Compares as CompareStrings does (by default without regard to case).
  virtual int IndexOf(const std::string& prValue) const;
  int IndexOfName(std::string_view prName) const;
  int IndexOfObject(const TObject* prObject) const;

  // Name=value items: Names(i) is the text before the first NameValueSeparator ("" without one);
  // Values(name) is the text after it ("" when no item has the name); SetValues with an empty
  // value deletes the item, otherwise it replaces the item's value or adds "name=value".
  std::string Names(int prIndex) const;
  std::string Values(std::string_view prName) const;
  void SetValues(std::string_view prName, const std::string& prValue);
  std::string ValueFromIndex(int prIndex) const;
  virtual void SetValueFromIndex(int prIndex, const std::string& prValue);
  char NameValueSeparator() const { return FNameValueSeparator; }
  void SetNameValueSeparator(char prValue) { FNameValueSeparator = prValue; }

  // Every item followed by LineBreak (CR LF unless changed). SetText splits at CR LF, LF or a
  // lone CR; a line break at the end does not make an extra empty item.
  std::string Text() const;
  void SetText(std::string_view prText);
  const std::string& LineBreak() const { return FLineBreak; }
  void SetLineBreak(std::string prValue) { FLineBreak = std::move(prValue); }

  // Items joined by Delimiter; an item holding the delimiter, the quote char or (unless
  // StrictDelimiter) a blank or control char is quoted with the quote char doubled inside.
  // Reading: quoted items lose their quotes; unless StrictDelimiter, blanks also separate items
  // and blanks around items are skipped.
  std::string DelimitedText() const;
  void SetDelimitedText(std::string_view prText);
  // DelimitedText with ',' and '"' and StrictDelimiter off, whatever the list's settings.
  std::string CommaText() const;
  void SetCommaText(std::string_view prText);
  char Delimiter() const { return FDelimiter; }
  void SetDelimiter(char prValue) { FDelimiter = prValue; }
  char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(char prValue) { FQuoteChar = prValue; }
  bool StrictDelimiter() const { return FStrictDelimiter; }
  void SetStrictDelimiter(bool prValue) { FStrictDelimiter = prValue; }

  // Files: read with the given encoding (teAuto: valid UTF-8 is UTF-8, otherwise Windows-1252;
  // a UTF-8 byte-order mark is dropped). Written with LineBreak after every line, without a
  // byte-order mark, in the encoding the list was loaded with, Windows-1252 for a list never
  // loaded, or the one given. Characters the encoding lacks are transliterated, never an error.
  // A file that cannot be opened, read or written raises Exception.
  void LoadFromFile(const std::string& prFileName, TTextEncoding prEncoding = teAuto);
  void LoadFromStream(std::istream& prStream, TTextEncoding prEncoding = teAuto);
  void SaveToFile(const std::string& prFileName) const;
  void SaveToFile(const std::string& prFileName, TTextEncoding prEncoding) const;
  void SaveToStream(std::ostream& prStream, TTextEncoding prEncoding) const;
  // The encoding found by the last load (Windows-1252 before any load).
  TTextEncoding Encoding() const { return FEncoding; }

  // The screen was repainted once per batch; here they only count.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() { if (FUpdateCount > 0) --FUpdateCount; }
  int UpdateCount() const { return FUpdateCount; }

protected:
  // Negative, zero or positive. Default: without regard to case (accented letters included).
  virtual int CompareStrings(std::string_view prS1, std::string_view prS2) const;
  // Raises the out-of-range error when prIndex is not in [0, Count()).
  void CheckIndex(int prIndex) const;
  [[noreturn]] static void RaiseIndexError(int prIndex);
  std::string JoinDelimited(char prDelimiter, char prQuote, bool prStrict) const;
  void SplitDelimited(std::string_view prText, char prDelimiter, char prQuote, bool prStrict);
  // Delimiter, quote char, name-value separator, line break and encoding of prSource.
  void AssignSettings(const TStrings& prSource);

private:
  char FDelimiter = ',';
  char FQuoteChar = '"';
  char FNameValueSeparator = '=';
  bool FStrictDelimiter = false;
  std::string FLineBreak = "\r\n";
  TTextEncoding FEncoding = teWindows1252;
  int FUpdateCount = 0;
};

class TStringList : public TStrings {
public:
  TStringList() = default;
  explicit TStringList(bool prOwnsObjects) : FOwnsObjects(prOwnsObjects) {}
  ~TStringList() override;

  int Count() const override { return static_cast<int>(FItems.size()); }
  const std::string& Strings(int prIndex) const override;
  TObject* Objects(int prIndex) const override;
  // Raises EStringListError on a sorted list.
  void Put(int prIndex, const std::string& prValue) override;
  // Does not free the object it replaces (as the platform).
  void PutObject(int prIndex, TObject* prObject) override;
  // Raises EStringListError on a sorted list.
  void InsertObject(int prIndex, const std::string& prValue, TObject* prObject) override;
  // With OwnsObjects, Delete and Clear free the items' objects.
  void Delete(int prIndex) override;
  void Clear() override;

  // Sorted: inserted at its place; an equal item already there is kept and its index answered
  // (dupIgnore: the object passed is neither stored nor freed), raises EStringListError
  // (dupError) or the new one goes before it (dupAccept).
  int AddObject(const std::string& prValue, TObject* prObject) override;
  int IndexOf(const std::string& prValue) const override;
  void Assign(const TStrings& prSource) override;
  void Exchange(int prIndex1, int prIndex2) override;
  void Move(int prCurIndex, int prNewIndex) override;
  // A sorted list moves the item to the place of its new text (keeping its object).
  void SetValueFromIndex(int prIndex, const std::string& prValue) override;

  // Binary search of a sorted list: true when found, prIndex = the (first) equal item or the
  // place where prValue would go. On an unsorted list the answer is meaningless, as the platform.
  bool Find(const std::string& prValue, int& prIndex) const;
  void Sort();

  bool Sorted() const { return FSorted; }
  void SetSorted(bool prValue);  // sorting does not remove duplicates already there
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates prValue) { FDuplicates = prValue; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool prValue);  // re-sorts a sorted list
  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool prValue) { FOwnsObjects = prValue; }

protected:
  int CompareStrings(std::string_view prS1, std::string_view prS2) const override;

private:
  struct TItem {
    std::string FString;
    TObject* FObject = nullptr;
  };
  std::vector<TItem> FItems;
  bool FSorted = false;
  TDuplicates FDuplicates = dupIgnore;
  bool FCaseSensitive = false;
  bool FOwnsObjects = false;
};

}  // namespace escrita
