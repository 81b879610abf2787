#pragma once
// TImportacaoNFeSaoPauloMGR: the manager of the São Paulo text files (ISS layout code 7), read by
// the manager itself: the fixed-width file of NFS-e (type "2" lines, notes issued by a provider),
// the fixed-width file of NFTS (type "4" lines, notes issued by the taker) and the tab-separated
// NFS-e file. Each accepted line becomes one import record written through the base's layout road,
// which decides from the CPF/CNPJ columns whether the company provided or took the service.

#include <string>
#include <vector>

#include "import/nfse/uImportacaoNFSeMGR.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;

// Which number of a fixed-width line is the entry's document number.
enum class TNumNFTSDoc : int { NFTS, NumDoc };
// Which date of a tab-separated line is the issue date.
enum class TDT_Emissao_RPS : int { Emissao, RPS };

class TImportacaoNFeSaoPauloMGR : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoNFeSaoPauloMGR, TImportacaoNFSeMGR)

public:
  using TImportacaoNFSeMGR::TImportacaoNFSeMGR;
  static TImportacaoNFeSaoPauloMGR* CreateMgr(TComponent* prOwner) { return CriaDAO<TImportacaoNFeSaoPauloMGR>(prOwner); }

  bool Inicializa() override;
  // The screen's participant, for the other party of a note without CPF/CNPJ (indicator 3).
  void SetCodTer(TEdit_Codigo_Search_KVT* prEdit) { SetTerceiroTela(prEdit); }
  void SetNumNFTSDoc(TNumNFTSDoc prValor) { FNumNFTSDoc = prValor; }
  void SetDt_Emissao_RPS(TDT_Emissao_RPS prValor) { FDtEmissaoRPS = prValor; }
  TNumNFTSDoc GetNumNFTSDoc() const { return FNumNFTSDoc; }
  TDT_Emissao_RPS GetDt_Emissao_RPS() const { return FDtEmissaoRPS; }
  // The entry kind the reader works with (0 both, 1 issued, 2 received): the screen's combo, or the
  // manager's own choice without one.
  int TipoLanAtual() const;

protected:
  void ValidaArquivo(const std::string& prArquivo) override;
  void GetDadosTXT() override;
  std::string GetTipoNF(const std::string& prTipo) override;

private:
  void PoeTipoLan(int prTipo);
  bool Validar();
  void LinhaNFSe(const std::string& l);
  void LinhaNFTS(const std::string& l);
  void LinhaTabulada(const std::vector<std::string>& c, const std::string& prData);
  // The row is posted and written through the layout road.
  void Grava();

  TNumNFTSDoc FNumNFTSDoc = TNumNFTSDoc::NFTS;
  TDT_Emissao_RPS FDtEmissaoRPS = TDT_Emissao_RPS::Emissao;
  int FTipoLanSemCombo = 1;
  // The fields of the tab-separated file's second line; empty for a fixed-width file.
  std::vector<std::string> FCamposTab;
  std::string FDataFiltro;  // yyyymmdd of the line being written
};

}  // namespace escrita
