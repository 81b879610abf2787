#pragma once
// The participant registry as the import records look a participant up in it (VW_TTERCEIRO): by
// its CNPJ/CPF (as the registry holds it, or by its digits) or a nickname equal to that text, or by
// its code. The lookup keeps its last query and runs again only when the query changes.

#include <string>
#include <vector>

namespace escrita {

class TConexaoBanco;

struct TParticipanteRegistroImportacao {
  int Codigo = 0;
  std::string Nome, CNPJ, Apelido;
  int CodPais = 0;
};

class TBuscaParticipanteRegistro {
public:
  // The participant of document prDocumento (given: neither empty nor "#"), preferring one whose
  // CNPJ/CPF matches over one whose nickname does; else (no document) of code prCodigo (above 0);
  // nullptr when none.
  const TParticipanteRegistroImportacao* Procura(TConexaoBanco& prCon, int prCodigo, const std::string& prDocumento);
  static bool DocumentoDado(const std::string& prDocumento);
  // The digits of a CNPJ/CPF text.
  static std::string Digitos(const std::string& prTexto);

private:
  std::string FConsulta;
  std::vector<TParticipanteRegistroImportacao> FLinhas;
};

}  // namespace escrita
