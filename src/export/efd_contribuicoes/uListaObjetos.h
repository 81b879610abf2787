#pragma once
// The keyed list of the EFD Contribuições writers: objects kept in the text order of their keys,
// compared without regard to letter case (one ordinal comparison, whatever the machine's locale);
// integer keys are their decimal text, so 1, 10, 2 is their order. The list owns its objects.

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

class TListaObjetos {
public:
  // prOrdenada false keeps the order of insertion (Sort orders it later).
  explicit TListaObjetos(bool prOrdenada = true) : FOrdenada(prOrdenada) {}
  TListaObjetos(const TListaObjetos&) = delete;
  TListaObjetos& operator=(const TListaObjetos&) = delete;

  // Stores the object under the key and answers nullptr; when the key is already present the first
  // object stays and the new one is handed back.
  std::unique_ptr<TObject> AddObject(const std::string& prChave, std::unique_ptr<TObject> prObj);
  std::unique_ptr<TObject> AddObjectInt(int prIndice, std::unique_ptr<TObject> prObj);
  // Position of the key, -1 when absent.
  int IndexOf(const std::string& prChave) const;
  int IndexOfInt(int prIndice) const { return IndexOf(std::to_string(prIndice)); }
  int Count() const { return static_cast<int>(FItens.size()); }
  const std::string& Strings(int prIndex) const { return FItens.at(static_cast<size_t>(prIndex)).Chave; }
  TObject* Objects(int prIndex) const { return FItens.at(static_cast<size_t>(prIndex)).Obj.get(); }
  template <class T>
  T* Objeto(int prIndex) const { return static_cast<T*>(Objects(prIndex)); }
  void Delete(int prIndex);
  void Clear() { FItens.clear(); }
  void Sort();

  // Negative, zero or positive: byte order after folding ASCII letters to upper case.
  static int Compara(const std::string& a, const std::string& b);

private:
  struct TItem {
    std::string Chave;
    std::unique_ptr<TObject> Obj;
  };
  std::vector<TItem> FItens;
  bool FOrdenada;
};

}  // namespace escrita::contribuicoes
