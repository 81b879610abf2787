#pragma once
// A reader a host constructs itself, run as the import run drives one: the company, the files,
// validation, extraction; what it read and the messages it left.

#include <stdexcept>
#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/uObjNFSeImport.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::teste {

struct TLeituraHost {
  TListaNotasNFSe Notas;
  TListaPessoasNFSe Pessoas;
  TListaNotasNFSe Canceladas;
  TListaArquivosNFSe Arquivos;
  bool Valido = false;
  // The only note of that number.
  const TNF_SERV& Nota(const std::string& prNumero) const {
    const TNF_SERV* w = nullptr;
    for (int i = 0; i < Notas.Count(); ++i)
      if (Trim(Notas.Item(i).wNrDocInicial) == prNumero) {
        if (w) throw std::runtime_error("nota " + prNumero + " repetida");
        w = &Notas.Item(i);
      }
    if (!w) throw std::runtime_error("nota " + prNumero + " não lida");
    return *w;
  }
  void Le(TObjNFSeImport& p, const std::vector<std::string>& prArquivos, const std::string& prCNPJ = cCNPJEmpresaNFSe) {
    Arquivos.clear();
    for (const std::string& a : prArquivos) Arquivos.push_back({a, 0});
    p.FListArqs = &Arquivos;
    p.FExibirMensagens = false;
    p.pSetEmpresa(1, 0, prCNPJ, Currency(), "", 0);
    Valido = p.fValidaArquivo();
    if (Valido) p.ExtrairDados(Notas, Pessoas, Canceladas);
  }
};

}  // namespace escrita::teste
