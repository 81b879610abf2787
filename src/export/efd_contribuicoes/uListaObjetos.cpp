// The keyed list of the EFD Contribuições writers.

#include "export/efd_contribuicoes/uListaObjetos.h"

#include <algorithm>

namespace escrita::contribuicoes {

int TListaObjetos::Compara(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::unique_ptr<TObject> TListaObjetos::AddObject(const std::string& prChave, std::unique_ptr<TObject> prObj) {
  if (IndexOf(prChave) >= 0) return prObj;
  if (!FOrdenada) {
    FItens.push_back({prChave, std::move(prObj)});
    return nullptr;
  }
  auto it = std::lower_bound(FItens.begin(), FItens.end(), prChave,
                             [](const TItem& i, const std::string& k) { return Compara(i.Chave, k) < 0; });
  FItens.insert(it, TItem{prChave, std::move(prObj)});
  return nullptr;
}

std::unique_ptr<TObject> TListaObjetos::AddObjectInt(int prIndice, std::unique_ptr<TObject> prObj) {
  return AddObject(std::to_string(prIndice), std::move(prObj));
}

int TListaObjetos::IndexOf(const std::string& prChave) const {
  if (FOrdenada) {
    auto it = std::lower_bound(FItens.begin(), FItens.end(), prChave,
                               [](const TItem& i, const std::string& k) { return Compara(i.Chave, k) < 0; });
    if (it != FItens.end() && Compara(it->Chave, prChave) == 0) return static_cast<int>(it - FItens.begin());
    return -1;
  }
  for (size_t i = 0; i < FItens.size(); ++i)
    if (Compara(FItens[i].Chave, prChave) == 0) return static_cast<int>(i);
  return -1;
}

void TListaObjetos::Delete(int prIndex) { FItens.erase(FItens.begin() + prIndex); }

void TListaObjetos::Sort() {
  std::stable_sort(FItens.begin(), FItens.end(),
                   [](const TItem& a, const TItem& b) { return Compara(a.Chave, b.Chave) < 0; });
}

}  // namespace escrita::contribuicoes
