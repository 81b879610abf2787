#pragma once
// TImportacaoBens: the framework's import object of a company's fixed assets and their ICMS credit
// movements. An importer gives an asset value by value (its register, then its use) and calls
// SetRegistro; then each movement of an asset (its ICMS values, the document and the item it came
// by) value by value, calling SetRegistroAgg after each part; at the end of the file VinculaCodOrig
// names each new asset's main asset, which may come later in the file.
//
// The rows go to the managers handed (the asset register EMPRESAS_TBEM, its ICMS card OKA_EMP_TBEM
// and its write-offs EMPRESAS_TBAI), held until the review confirms them. An asset is known by its
// code in the company's files (BDCODINDIVIBEM); an asset the company has (by that code, or one the
// company's own files wrote under its register code and name) is never written again: only a
// write-off of it is added. A new asset takes the next free register code of the company.

#include <map>
#include <string>
#include <vector>

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TInconsistencias_KVT;

class TImportacaoBens : public TComponent {
  KVT_CLASS(TImportacaoBens, TComponent)

public:
  explicit TImportacaoBens(TComponent* prOwner) : TComponent(prOwner) {}

  // The asset register, the assets' ICMS card and their write-offs (handed, not owned).
  void SetDAOBem(TDAOFactory* v) { FDAOBem = v; }
  void SetDAOBemICMS(TDAOFactory* v) { FDAOBemICMS = v; }
  void SetDAOBaixa(TDAOFactory* v) { FDAOBaixa = v; }
  void SetInconsistencias(TInconsistencias_KVT* v) { FInconsistencias = v; }

  // Every value back to not given (-1, "#", -1.0000, an empty date).
  void InicializaVariaveis();

  // ---- the asset (0300) and its use (0305) ----
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetCodPlaPadraoLay(int v) { FCodPlaPadraoLay = v; }
  void SetCodCentroLay(int v) { FCodCentroLay = v; }
  void SetCodIndLay(int v) { FCodIndLay = v; }
  // The asset's code in the file.
  void SetCodIndiviBemLay(const std::string& v) { FCodIndiviBemLay = v; }
  // 1 an asset, 2 a component of one.
  void SetTipoBemLay(int v) { FTipoBemLay = v; }
  void SetNomBemLay(const std::string& v) { FNomBemLay = v; }
  // The file code of the main asset of a component.
  void SetCodOrigBemStrLay(const std::string& v) { FCodOrigBemStrLay = v; }
  // The asset's account: its long code, else its code, in the company's chart.
  void SetContaLay(const std::string& v) { FContaLay = v; }
  // A cost centre of the company's plan, else the kind of area of the file (1 to 8).
  void SetCentroCustoLay(const std::string& v) { FCentroCustoLay = v; }
  void SetFuncionalidadeLay(const std::string& v) { FFuncionalidadeLay = v; }
  void SetVidaUtilLay(int v) { FVidaUtilLay = v; }
  // Writes the asset given since InicializaVariaveis; an asset this object wrote before gets the
  // values of its use. A stored asset is kept as it is (prAtualizaExistente is not honoured: the
  // import never rewrites a stored asset). Answers the asset's register code, 0 when nothing is
  // known of it.
  int SetRegistro(bool prAtualizaExistente);

  // ---- a movement (G125), its document (G130) and the item (G140) ----
  void SetValICMSBem(Currency v) { FValICMSBem = v; }
  // The movement kind of the file (SI, IM, IA, CI, MC, BA, AT, PE, OT): AT, PE and OT write the
  // asset off on the last day of the file.
  void SetDataBaixa(const std::string& v) { FTipoMovLay = v; }
  void SetVlrICMSST(Currency v) { FVlrICMSST = v; }
  void SetVlrICMSFrete(Currency v) { FVlrICMSFrete = v; }
  void SetVlrICMSDifAliq(Currency v) { FVlrICMSDifAliq = v; }
  // dd/mm/yyyy.
  void SetDataFinalImportacao(const std::string& v) { FDataFinalImportacao = v; }
  // The participant's code (as text) and whether it is still provisional (1).
  void SetParticipanteLay(const std::string& v) { FParticipanteLay = v; }
  void SetAltCodTerLay(int v) { FAltCodTerLay = v; }
  void SetNrDocBem(int v) { FNrDocBem = v; }
  void SetDatOriAquiBemLay(TDateTime v) { FDatOriAquiBemLay = v; }
  void SetNumDocArrec(const std::string& v) { FNumDocArrec = v; }
  void SetNrOrdBem(int v) { FNrOrdBem = v; }
  // Applies the movement's values given so far to its asset: an acquisition (SI, IM, IA, CI, MC)
  // of an asset new in this import fills its ICMS card, acquisition date, participant and documents
  // (the first item named stays); a write-off adds one per asset and day. A movement of an asset
  // neither the file nor the company has is told once and writes nothing.
  void SetRegistroAgg();

  // The main asset of each new component, by its file code (new in this import or stored); one
  // not found is told and left empty. Safe to repeat.
  void VinculaCodOrig();

private:
  struct TBemArquivo {
    int FCodBem = 0;
    bool FNovo = false;
    std::string FCodOrig;  // main asset still to link (new assets only)
  };
  // The asset of a file code: this import's, else the company's stored one; 0 when none.
  int BuscaBem(const std::string& prCodigo, bool prPeloNome, const std::string& prNome, bool& prNovo);
  int ProximoCodigo();
  void UsaEmpresa(int prEmpresa);
  bool PosicionaBemNovo(int prCodBem);
  void Atencao(const std::string& prMensagem);

  TDAOFactory* FDAOBem = nullptr;
  TDAOFactory* FDAOBemICMS = nullptr;
  TDAOFactory* FDAOBaixa = nullptr;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  // The company of the assets below (one import is one company's).
  int FEmpresa = 0;
  std::map<std::string, TBemArquivo> FBens;
  int FUltimoCodigo = 0;
  // The movement under way: its asset (0 when unknown) and whether its write-off was looked at.
  int FBemMovimento = 0;
  bool FMovimentoNovo = false, FBaixaTratada = false, FAvisouMovimento = false;

  int FCodEmpLay = -1, FCodPlaPadraoLay = -1, FCodCentroLay = -1, FCodIndLay = -1, FTipoBemLay = -1,
      FVidaUtilLay = -1, FAltCodTerLay = -1, FNrDocBem = -1, FNrOrdBem = -1;
  std::string FCodIndiviBemLay = "#", FNomBemLay = "#", FCodOrigBemStrLay = "#", FContaLay = "#",
              FCentroCustoLay = "#", FFuncionalidadeLay = "#", FTipoMovLay = "#", FDataFinalImportacao = "#",
              FParticipanteLay = "#", FNumDocArrec = "#";
  Currency FValICMSBem = Currency(-1), FVlrICMSST = Currency(-1), FVlrICMSFrete = Currency(-1),
           FVlrICMSDifAliq = Currency(-1);
  TDateTime FDatOriAquiBemLay = TDateTime(-1.0);
};

}  // namespace escrita
