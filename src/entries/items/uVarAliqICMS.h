#pragma once
// Several ICMS rates of a goods item line: one row per rate (OKA_EMP_TMOVENTVARALIQ,
// OKA_EMP_TMOVSAIVARALIQ) whose sums give the item's ICMS base, value, exempt and other amounts.
// Amounts are double-precision values.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TCustomEdit;
class TEdit_Codigo_Search_KVT;
class TEdit_Numerico_Padrao_KVT;
class TEdit_Percentual_Padrao_KVT;
class TPanel;

// Movement of the item the rows belong to.
// ttmSer: the several rates of imported service lines (OKA_EMP_TMOVSERVARALIQ).
enum TTipoMov : int { ttmEnt, ttmSai, ttmSer };

class TVarAliqICMS : public TDAOFactory {
  KVT_CLASS(TVarAliqICMS, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(ORDEMICMS)
  KVT_COLUNA_FLOAT(BASEICMS)
  KVT_COLUNA_FLOAT(REDBCICMS)
  KVT_COLUNA_FLOAT(BASEREDICMS)
  KVT_COLUNA_FLOAT(ALIQICMS)
  KVT_COLUNA_FLOAT(VLRICMS)
  KVT_COLUNA_FLOAT(ISENTASICMS)
  KVT_COLUNA_FLOAT(OUTRASICMS)
};

class TVarAliqICMSMGR : public TVarAliqICMS {
  KVT_CLASS(TVarAliqICMSMGR, TVarAliqICMS)

public:
  KVT_CONSTRUTOR_TABELA(TVarAliqICMS)
  ~TVarAliqICMSMGR() override;

  // Table "OKA_EMP_TMOV" + ENT/SAI + "VARALIQ" (its session table in a bulk import), dataset
  // "TBOKA_EMP_TMOV" + ENT/SAI + "VARALIQ"; in memory (numbering BDORDEMICMS), import or table mode.
  // Services (ttmSer): OKA_EMP_TMOVSERVARALIQ, dataset "tbOKA_EMP_TMOVSERVARALIQ", never in bulk.
  static TVarAliqICMSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao,
                                    bool prHugeFileForTpIntegracao, TTipoMov prTipoMov);

  bool Inicializa() override;
  std::string GetIndexFieldNamesEspecifico();

  // Screen references (handed, never owned).
  void SetCODEMPMGR(TCustomEdit* p) { FCODEMP_MGR = p; }
  TCustomEdit* getCODEMPMGR() const { return FCODEMP_MGR; }
  void SetCHAVEMGR(TCustomEdit* p) { FCHAVE_MGR = p; }
  TCustomEdit* getCHAVEMGR() const { return FCHAVE_MGR; }
  void SetORDEMMGR(TCustomEdit* p) { FORDEM_MGR = p; }
  TCustomEdit* getORDEMMGR() const { return FORDEM_MGR; }
  void SetVLRCONTABMGR(TCustomEdit* p) { FVLRCONTAB_MGR = p; }
  TCustomEdit* getVLRCONTABMGR() const { return FVLRCONTAB_MGR; }
  void SetCODNATMGR(TCustomEdit* p) { FCODNAT_MGR = p; }
  TCustomEdit* getCODNATMGR() const { return FCODNAT_MGR; }
  void SetNOMEEMPRESAMGR(TPanel* p) { FNOMEEMPRESA_MGR = p; }
  TPanel* getNOMEEMPRESAMGR() const { return FNOMEEMPRESA_MGR; }
  void SetBaseICMSMGR(TEdit_Numerico_Padrao_KVT* p) { FBASEICMS = p; }
  void SetValorICMSMGR(TEdit_Numerico_Padrao_KVT* p) { FVLRICMS = p; }
  void SetALIQICMSMGR(TEdit_Percentual_Padrao_KVT* p) { FALIQICMS = p; }
  // A numeric or a percentage edit.
  void SetREDBCICMSMGR(TEdit_Numerico_Padrao_KVT* p) { FREDBCICMS = p; }
  void SetFVarAliqICMSDAOConsulta(TVarAliqICMSMGR* p) {
    FVarAliqICMSDAOConsulta = p;
    if (p && p != this) p->FreeNotification(this);
  }
  TVarAliqICMSMGR* VarAliqICMSDAOConsulta() const { return FVarAliqICMSDAOConsulta; }

  // Copies the item screen's header (the edits set above) into the several-rates screen's edits:
  // company, key and order as whole numbers (0 when blank), the accounting value, the nature as
  // typed and the company name.
  void CarregaDadosItemLancamento(TCustomEdit* prCodEmp, TCustomEdit* prChave, TCustomEdit* prOrdem,
                                  TCustomEdit* prVlrContab, TCustomEdit* prCodNat, TPanel* prNomeEmpresa);
  // Loads the rows of one item.
  void SelectConsultaAliquotaICMS(const Variant& prCodEmp, const Variant& prChave, const Variant& prOrdem);
  // Column sums of every row (rates and reductions summed like the amounts); the cursor goes back to
  // the row it was on when there was one.
  void TotaisAliquotasICMS(double& prBase, double& prReducao, double& prBaseRed, double& prAliquota, double& prValor,
                           double& prIsentas, double& prOutras);
  // Sums over every row; the cursor is left on the first row.
  double GetTotDivAliqBaseRedICMS() { return SomaColuna("BDBASEREDICMS"); }
  double GetTotDivAliqVlrICMS() { return SomaColuna("BDVLRICMS"); }
  double GetTotDivAliqIsentasICMS() { return SomaColuna("BDISENTASICMS"); }
  double GetTotDivAliqOutrasICMS() { return SomaColuna("BDOUTRASICMS"); }
  // Hands the totals of the consultation rows to the item screen's edits; with rate rows the rate
  // (and a percentage reduction) edit stops computing the ICMS value, without rows it computes it.
  void SetValoresTotaisParaLancamento();

  // Opens "TfrAliquotasICMS" unless the parent is being browsed.
  void Show();
  // "Não há dados a serem importados!" without rows, else the review grid of the rates.
  void ShowGridImportacao(TComponent* prSender);
  // The rate rows of the imported item prItem (its current row), in the review of an import.
  static void ClickAliquotaICMS(TComponent* prSender, TDAOFactory* prItem);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  double SomaColuna(const char* prCampo);

  TCustomEdit* FCODEMP_MGR = nullptr;
  TCustomEdit* FCHAVE_MGR = nullptr;
  TCustomEdit* FORDEM_MGR = nullptr;
  TCustomEdit* FVLRCONTAB_MGR = nullptr;
  TCustomEdit* FCODNAT_MGR = nullptr;
  TPanel* FNOMEEMPRESA_MGR = nullptr;
  TEdit_Numerico_Padrao_KVT* FBASEICMS = nullptr;
  TEdit_Numerico_Padrao_KVT* FVLRICMS = nullptr;
  TEdit_Percentual_Padrao_KVT* FALIQICMS = nullptr;
  TEdit_Numerico_Padrao_KVT* FREDBCICMS = nullptr;
  TVarAliqICMSMGR* FVarAliqICMSDAOConsulta = nullptr;
};

class TOKA_EMP_TMOVENTVARALIQ : public TVarAliqICMSMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTVARALIQ, TVarAliqICMSMGR)

public:
  KVT_CONSTRUTOR_TABELA(TVarAliqICMSMGR)
};

class TOKA_EMP_TMOVENTVARALIQMGR : public TOKA_EMP_TMOVENTVARALIQ {
  KVT_CLASS(TOKA_EMP_TMOVENTVARALIQMGR, TOKA_EMP_TMOVENTVARALIQ)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTVARALIQ)
  static TOKA_EMP_TMOVENTVARALIQMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
};

class TOKA_EMP_TMOVSAIVARALIQ : public TVarAliqICMSMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIVARALIQ, TVarAliqICMSMGR)

public:
  KVT_CONSTRUTOR_TABELA(TVarAliqICMSMGR)
};

class TOKA_EMP_TMOVSAIVARALIQMGR : public TOKA_EMP_TMOVSAIVARALIQ {
  KVT_CLASS(TOKA_EMP_TMOVSAIVARALIQMGR, TOKA_EMP_TMOVSAIVARALIQ)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSAIVARALIQ)
  static TOKA_EMP_TMOVSAIVARALIQMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                               bool prHugeFileForTpIntegracao = false);
  // The staged rows are copied by the framework's step; no delete statement of its own.
  bool GravaTemporarioNaBase() override;
  std::string GetDeleteHugeFileForTpIntegracao() override { return std::string(); }
};

}  // namespace escrita
