#pragma once
// EddyData batches: the RPS batch ("ReqEnvioLoteRPS": a header and a batch of RPS) and the note
// batch ("ReqEnvioLote" of "Lote" elements, each an issued note). Every service item of a note is
// a record of its own. Registered by class name.

#include <functional>
#include <string>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_EddyData : public TObjNFSeImport {
  KVT_CLASS(TObjNFSeImport_EddyData, TObjNFSeImport)

public:
  using TBuscaCNPJCPFPorRazaoSocial = std::function<std::string(const std::string& prRazaoSocial)>;
  using TCliForCadastrado = std::function<bool(const std::string& prDocumento)>;
  explicit TObjNFSeImport_EddyData(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  bool fValidaArquivo() override;
  void ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas) override;

  // How the system writes its amounts: "1.234,56" or "1234.56".
  static constexpr TFormaNumero cNumero = cNumeroQualquerMilhar;

  int FOpcBuscaNrDoc = 0;      // 0 the note's number first, 1 the other number first
  std::string FFiltroServico;  // "Emitidos", "Recebidos" or anything else: all
  std::string FCliente;        // client document of every issued note (empty: the file's)
  std::string FFornecedor;     // supplier document of every received note (empty: the file's)
  TBuscaCNPJCPFPorRazaoSocial FBuscaCNPJCPFPorNome;
  TCliForCadastrado FCliForCadastrado;

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  void GetInformacoesArquivoXML(const TXMLX_Node* prNFSe, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
};

}  // namespace escrita
