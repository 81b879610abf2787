#pragma once
// Writers of a Redução Z reading's totals by nature of operation and rate (OKA_EMP_TREDZVARCFOP)
// and of its analytic rows (C490, OKA_EMP_TREDZC490), both through the reading header manager.
//
// Totals by CFOP: each line is added onto the row of its reading, nature and rate (a line without
// rate onto the row of its nature at rate 0, or else the first row of its nature); after the action
// plans the row is balanced, its exempt or other amount absorbing what the accounting value has
// beyond the base and the other amounts (by the line's CST 40/41, else the nature's setting, else
// the company's). C490: every call appends a row; amounts count when not below 0, so 0 is written.
//
// Ownership: the managers handed are borrowed; the company managers, the plan managers, the
// machine lookups and the CST registry the writers create are their own.

#include <memory>
#include <string>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TDAOFactory;
class TEmpresasMGR;
class TObjListaDAOConsulta;
class TObservacaoMGR;
class TOKA_BASE_TPLANOACOESCCAUTOMGR;
class TImportacaoMovCCPadrao;
struct TDadosNotaPlanoTrocaCC;
class TOKA_BASE_TCADMAQMRCMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TOKA_EMP_TREDZMGR;
class TParametroFiltroTroca;

// What both writers share: the header manager, the company data and plans loaded per company, and
// the reading's machine in the plan filter.
class TImportacaoRedZDetalhePadrao : public TObject {
public:
  TImportacaoRedZDetalhePadrao();
  ~TImportacaoRedZDetalhePadrao() override;
  TImportacaoRedZDetalhePadrao(const TImportacaoRedZDetalhePadrao&) = delete;
  TImportacaoRedZDetalhePadrao& operator=(const TImportacaoRedZDetalhePadrao&) = delete;

  void SetDaoRedZ(TOKA_EMP_TREDZMGR* prDAO) { FDAORedZ = prDAO; }
  void SetObjListaDAOConsulta(TObjListaDAOConsulta* prLista) { FLista = prLista; }
  // Borrowed; without one the first write creates the writer's own.
  void SetDAOAcoesTroca(TOKA_BASE_TPLANOACOESTROCAMGR* prDAO) { FDAOAcoesTroca = prDAO; }
  TEmpresasMGR* GetDAOEmpresaSQL() const { return FEmpresa.get(); }

protected:
  // The plan manager (created when none), and on a company change its data and plans.
  void PreparaEmpresa(int prCodEmp);
  // Nature (with its classification), company, key, kind, machine species and series.
  void PreencheFiltroComum(TParametroFiltroTroca& p, int prCodEmp, int prChave, int prCodNat);
  int CampoEmpresa(const char* prCampo) const;

  TOKA_EMP_TREDZMGR* FDAORedZ = nullptr;
  TObjListaDAOConsulta* FLista = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;
  std::unique_ptr<TEmpresasMGR> FEmpresa;
  std::unique_ptr<TOKA_BASE_TPLANOACOESTROCAMGR> FAcoesProprio;
  std::unique_ptr<TDAOFactory> FNaturezas;  // natures with classification and balance setting
  int FCodEmpAnt = -1;
};

class TImportacaoRedZVARCFOP : public TImportacaoRedZDetalhePadrao {
public:
  explicit TImportacaoRedZVARCFOP(TComponent* prOwner = nullptr);

  void InicializaVariaveis();
  void SetRegistro();
  // Adds the amounts onto the current row, applies the plans and posts (the rate is not used).
  void SetRegistroAcumulaValores(Currency prVlrContab, Currency prOutras, Currency prIsentas, Currency prAliq);
  void AplicaAcoes();
  void PreencheParametroFiltroTroca(TParametroFiltroTroca& p);
  // The PIS and COFINS of a reading's item rows (prDAOItens, then the by-rate items when given),
  // from the rows in memory, or from the session table when in bulk-import mode they were flushed;
  // a sum above 0 replaces the caller's value. Company and key below 1: the writer's.
  void preenchePisCofins(Currency& prPIS, Currency& prCOFINS, int prChave, int prCodEmp, TDAOFactory* prDAOItensAliq,
                         TDAOFactory* prDAOItens);

  void SetCODEMP_Lay(int v) { FCodEmp = v; }
  void SetCHAVE_Lay(int v) { FChave = v; }
  void SetORDEMVARCFOP_Lay(int v) { FOrdem = v; }
  void SetCODNAT_Lay(int v) { FCodNat = v; }
  void SetCONDPGTO_Lay(int v) { FCondPgto = v; }
  void SetALIQICMS_Lay(Currency v) { FAliqICMS = v; }
  void SetVLRCONTAB_Lay(Currency v) { FVlrContab = v; }
  void SetBASEICMS_Lay(Currency v) { FBaseICMS = v; }
  void SetVLRICMS_Lay(Currency v) { FVlrICMS = v; }
  void SetISENTASICMS_Lay(Currency v) { FIsentas = v; }
  void SetOUTRASICMS_Lay(Currency v) { FOutras = v; }
  void SetREDBCICMS_Lay(Currency v) { FRedBC = v; }
  void SetBASEST_Lay(Currency v) { FBaseST = v; }
  void SetALIQST_Lay(Currency v) { FAliqST = v; }
  void SetVLRST_Lay(Currency v) { FVlrST = v; }
  void SetVLRPIS_Lay(Currency v) { FVlrPIS = v; }
  void SetVLRCOFINS_Lay(Currency v) { FVlrCofins = v; }
  void SetBASEISS_Lay(Currency v) { FBaseISS = v; }
  void SetVLRISS_Lay(Currency v) { FVlrISS = v; }
  void SetCODTER_Lay(int v) { FCodTer = v; }
  void SetCODOBS_Lay(int v) { FCodObs = v; }
  void SetOBSERVACAO_Lay(const std::string& v) { FObservacao = v; }
  void SetNOMETER_Lay(const std::string& v) { FNomeTer = v; }
  void SetAPELIDOTER_Lay(const std::string& v) { FApelidoTer = v; }
  void SetCGCTer_Lay(const std::string& v) { FCGCTer = v; }
  void SetNomCidTer_Lay(const std::string& v) { FNomCidTer = v; }
  void SetCSTICMS_Lay(const std::string& v) { FCSTICMS = v; }
  void SetALIQICMSFiltro(Currency v) { FAliqFiltro = v; }
  // On: the observation is stored as given, a template too (the importer fills it once the
  // reading's coupons and grand totals are known).
  void SetModObsNoFinal(bool v) { FModObsNoFinal = v; }

  // The observation template filled with the values of the by-CFOP line and the reading the header
  // manager stands on (markers in entries/headers/InterpretaObservacao.h).
  std::string InterpretaObservacao(const std::string& prModelo);
  // The same from the values themselves: the line's ST value, the reading's final grand total and
  // gross sales (the initial grand total is their difference, each rounded to a whole number), its
  // first and last coupons and its reduction counter.
  static std::string ObservacaoDaLeitura(const std::string& prModelo, Currency prVlrST, Currency prGTFinal,
                                         Currency prVendaBruta, long long prCupomIni, long long prCupomFim,
                                         long long prCRZ);

  // The automatic cost-centre plan of the by-CFOP line the header's by-CFOP manager stands on
  // (movement 21), written through the cost-centre import writer; the plan manager given is used,
  // or one of the call's own. Nothing without the header, its by-CFOP manager or the writer.
  static void AplicaPlanoCCAuto(TComponent* prOwner, TOKA_EMP_TREDZMGR* prDAORedZ,
                                TOKA_BASE_TPLANOACOESCCAUTOMGR* prDAOPlanoAcoesCCAuto,
                                TImportacaoMovCCPadrao* prImportacaoMovCC);
  // The note data of that line for the plan.
  static TDadosNotaPlanoTrocaCC DadosPlanoCCAuto(TOKA_EMP_TREDZMGR* prDAORedZ);

private:
  TDAOFactory& DAO() const;
  // The exempt or the other amount absorbs what the accounting value has beyond the rest.
  void Balanceia();

  int FCodEmp = -1, FChave = -1, FOrdem = -1, FCodNat = -1, FCondPgto = -1, FCodTer = -1, FCodObs = -1;
  Currency FAliqICMS, FVlrContab, FBaseICMS, FVlrICMS, FIsentas, FOutras, FRedBC, FBaseST, FAliqST, FVlrST, FVlrPIS,
      FVlrCofins, FBaseISS, FVlrISS, FAliqFiltro;
  std::string FObservacao, FNomeTer, FApelidoTer, FCGCTer, FNomCidTer, FCSTICMS = "#";
  bool FModObsNoFinal = false;
};

class TImportacaoRedZ490 : public TImportacaoRedZDetalhePadrao {
public:
  explicit TImportacaoRedZ490(TComponent* prOwner = nullptr);
  ~TImportacaoRedZ490() override;

  void InicializaVariaveis();
  void SetRegistro();
  void AplicaAcoes();
  void PreencheParametroFiltroTroca(TParametroFiltroTroca& p);
  void SetObservacaoDAO(TObservacaoMGR* prDAO) { FObservacaoDAO = prDAO; }

  void SetCODEMP(int v) { FCodEmp = v; }
  void SetCHAVE(int v) { FChave = v; }
  void SetORDEMTOT(int v) { FOrdemTot = v; }
  void SetCODCSTICMS(int v) { FCodCSTICMS = v; }
  void SetCSTICMS(const std::string& v) { FCSTICMS = v; }
  void SetCODNAT(int v) { FCodNat = v; }
  void SetVLRICMS(Currency v) { FVlrICMS = v; }
  void SetBASEICMS(Currency v) { FBaseICMS = v; }
  void SetVLROPER(Currency v) { FVlrOper = v; }
  void SetALIQTOT(Currency v) { FAliqTot = v; }
  void SetCODEXP(const std::string& v) { FCodExp = v; }
  void SetEditckObservacoes(bool v) { FEditckObservacoes = v; }

private:
  TDAOFactory& DAO() const;

  TObservacaoMGR* FObservacaoDAO = nullptr;
  std::unique_ptr<TDAOFactory> FCST;
  int FCodEmp = -1, FChave = -1, FOrdemTot = -1, FCodCSTICMS = -1, FCodNat = -1;
  Currency FVlrICMS, FBaseICMS, FVlrOper, FAliqTot;
  std::string FCSTICMS = "#", FCodExp = "#";
  bool FEditckObservacoes = false;
};

}  // namespace escrita
