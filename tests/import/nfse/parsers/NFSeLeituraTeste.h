#pragma once
// Runs a parser as an import manager does: created by its class name, given the company and the
// files, validated and extracted; what it read and the messages it left.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita::teste {

inline constexpr const char* cCNPJEmpresaNFSe = "11222333000181";
inline constexpr const char* cCNPJOutroNFSe = "12345678000195";

std::string ArquivoNFSe(const std::string& prLeiaute, const std::string& prNome);

struct TLeituraNFSe {
  TListaNotasNFSe Notas;
  TListaPessoasNFSe Pessoas;
  TListaNotasNFSe Canceladas;
  std::vector<std::string> Incons;
  std::unique_ptr<TComponent> Dono;
  TObjNFSeImport* Parser = nullptr;
  TListaArquivosNFSe Arquivos;  // handed to the parser
  const TNF_SERV& Nota(const std::string& prNumero) const;  // the only note of that number
};

// prAjusta sets the layout's own settings before the run.
void LeNFSe(TLeituraNFSe& prLeitura, const std::string& prClasse, const std::vector<std::string>& prArquivos,
            const std::string& prCNPJEmpresa = cCNPJEmpresaNFSe,
            const std::function<void(TObjNFSeImport&)>& prAjusta = {});

}  // namespace escrita::teste
