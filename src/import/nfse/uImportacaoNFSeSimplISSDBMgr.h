#pragma once
// TImportacaoNFSeSimplISSDBMgr: the manager of the SimplISS notes (ISS layout code 17), read by the
// manager itself in three layouts: a pipe-separated text file (lines whose first field is "1"), an
// XML file of the older layout (NOTA elements with flat children) and one of the newer layout
// (NotaFiscal elements with grouped children). Every note is checked against the company (provider
// or taker) and the period, and written at once through the base's layout road. The layout of each
// XML file is decided from that file alone.

#include <string>

#include "import/nfse/uImportacaoNFSeMGR.h"

namespace escrita {

class TXMLX_Node;

class TImportacaoNFSeSimplISSDBMgr : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoNFSeSimplISSDBMgr, TImportacaoNFSeMGR)

public:
  using TImportacaoNFSeMGR::TImportacaoNFSeMGR;
  static TImportacaoNFSeSimplISSDBMgr* CreateMgr(TComponent* prOwner) {
    return CriaDAO<TImportacaoNFSeSimplISSDBMgr>(prOwner);
  }

protected:
  void ValidaArquivo(const std::string& prArquivo) override;
  void GetDadosXML() override;
  void GetDadosTXT() override;
  std::string GetTipoNF(const std::string& prTipo) override { return prTipo; }

private:
  bool NotaValida(TXMLX_Node* prNota);
  void SetCorpoDoArquivo(const std::vector<std::string>& prCampos);
  void SetNodes(TXMLX_Node* prNota);
  bool FLayoutNovo = false;
};

}  // namespace escrita
