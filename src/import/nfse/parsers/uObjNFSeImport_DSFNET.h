#pragma once
// The DSF parser: the camel-case "Nota" layout (direction by municipal registration, items summed),
// the upper-case "NOTA_FISCAL" layout with "ITENS", and "NOTA_FISCAL" elements with camel-case
// children. Registered by class name.

#include <functional>
#include <string>
#include <vector>

#include "import/nfse/uObjNFSeImport.h"

namespace escrita {

class TObjNFSeImport_DSFNET : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_DSFNET, TObjNFSeImportXMLX)

public:
  using TEventoNotaDSF = std::function<void(TNF_SERV& prNF_SERV, TCLIENTES_FORNECEDORES& prCliente)>;
  explicit TObjNFSeImport_DSFNET(TComponent* prOwner);
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  std::vector<std::string> fListaCodIBGE_ISSLegal() override { return {"3170206", "3303500"}; }
  // True once a file has no "<Nota>" or names InscricaoMunicipal as provider or taker; each file
  // tested before that and naming neither is told.
  bool fValidaArquivo() override;
  // 0 (or a non-number): the issue date from DATA_HORA_EMISSAO; otherwise from MES_COMPETENCIA.
  void SetTagData(const std::string& prValor);
  const std::string& GetTagData() const { return FTagData; }

  std::string InscricaoMunicipal;
  std::string Especie;
  bool PodeGerarParcela = false;
  bool TrataAtv = false;
  int Obterservico = 0;
  TEventoNotaDSF Parcelamento;
  TEventoNotaDSF ComplementaNotaCampinas;

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;

private:
  void LeiauteA(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  void LeiauteB(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  void LeiauteC(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas);
  void Fim(TNF_SERV& prNota, TCLIENTES_FORNECEDORES& prPessoa);
  std::string FTagData = "DATA_HORA_EMISSAO";
};

}  // namespace escrita
