#pragma once
// The manager of the per-CFOP lines of a reading: its modes (editing in memory, read-only, import
// on the session table), the lines staged by the host screen, the lookups of a line and the checks
// of imported or saved lines.

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDB.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TInconsistencias_KVT;
class TNaturezaOperacaoMGR;
class TOKA_BASE_TNATOPCONFSNMGR;

// A line staged by the host screen before it is appended to the manager.
struct TDadosCFOP {
  int FCODEMP = 0;
  int FCHAVE = 0;
  int FORDEMVARCFOP = 0;
  int FCODNAT = 0;
  int FCONDPGTO = 0;
  Currency FVLRCONTAB;
  Currency FREDBCICMS;
  Currency FBASEICMS;
  Currency FALIQICMS;
  Currency FVLRICMS;
  Currency FISENTASICMS;
  Currency FOUTRASICMS;
  Currency FVLRPIS;
  Currency FVLRCOFINS;
  Currency FBASEISS;
  Currency FALIQISS;
  Currency FVLRISS;
  int FCODTER = 0;
  Variant FCODOBS;
  std::string FOBSERVACAO;
};

class TOKA_EMP_TREDZVARCFOPMGR : public TOKA_EMP_TREDZVARCFOP {
  KVT_CLASS(TOKA_EMP_TREDZVARCFOPMGR, TOKA_EMP_TREDZVARCFOP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TREDZVARCFOP)
  ~TOKA_EMP_TREDZVARCFOPMGR() override;

  // Dataset "TBOKA_EMP_TREDZVARCFOP". prCad without prIntegracao: editing module, in memory
  // numbering BDORDEMVARCFOP. prIntegracao: import (the session table TMP_OKA_EMP_TREDZVARCFOP_TEMP
  // in packets of 2000 with prHugeFileForTpIntegracao). Neither: read-only, in memory when
  // prTypePost is tpMemory, else bound to the table.
  static TOKA_EMP_TREDZVARCFOPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                             TTypePost prTypePost, bool prHugeFileForTpIntegracao);

  bool Inicializa() override;
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override;
  std::string GetSQLInconsistencias() override;
  void SetUpdateRegHugeFileForTpIntegracao(const std::string& prCampo, const Variant& prValor,
                                           TTipoLigacaoHugeFile prTipo) override;

  // Opens the lines of a reading with the participant's name and documents and the SCP's name.
  void GetConsultaVarCFOP(int prCodEmp, int prChave);
  // The company under which an SCP's lines are posted; 0 for SCP 0 (no query) or an unregistered one.
  int GetCodEmpSCP(int prCodSCP, int prCodEmp);
  // The participant the company's inconsistency actions of month prRef give to lines without one;
  // 0 when they give none.
  static int SetParticipanteAutomatico(TComponent* prSelf, int prEmpresa, int prRef);
  // Sum of a column over every row; the dataset is left on its first row.
  Currency getTotal(const std::string& prCampo);

  // Stages one line of the host screen (payment condition 0). The ICMS value is base x rate / 100
  // at two places when both are above 0; with prIsISS base, rate and value go to the ISS fields.
  void SetDados(TComponent* prSender, int prCodEmp, int prChave, int prOrdem, int prCodCFOP, Currency prVlrCont,
                Currency prREDBCICMS, Currency prBaseICMS, Currency prAliqICMS, Currency prIsentasICMS,
                Currency prOutrasICMS, Currency prVlrPis, Currency prVlrCofins, const Variant& prCodTer,
                const Variant& prCodObs, const std::string& prObservacao, bool prIsISS);
  int getCountVarCFOP() const { return FDadosTempCFOP ? static_cast<int>(FDadosTempCFOP->size()) : 0; }
  void ApagaListaDadosCFOP() { FDadosTempCFOP.reset(); }
  void SetDadosTempCFOP(std::unique_ptr<std::vector<TDadosCFOP>> prDados) { FDadosTempCFOP = std::move(prDados); }
  const std::vector<TDadosCFOP>* GetDadosTempCFOP() const { return FDadosTempCFOP.get(); }

  // The shared lookup of existing natures (consultation list) the nature check searches.
  void SetDAONaturezaExistentes(const TTextoSQL& prWhere);
  TNaturezaOperacaoMGR* GetDAONaturezaOperacao() const { return FDAONaturezaOperacao; }

  bool GetLancOnLineInconsistente() const { return FLancOnLineInconsistente; }
  void SetLancOnLineInconsistente(bool prValor) { FLancOnLineInconsistente = prValor; }
  bool GetValidandoLancamento() const { return FValidandoLancamento; }
  void SetValidandoLancamento(bool prValor) { FValidandoLancamento = prValor; }
  Currency GetValorLiquido() const { return FValorLiquido; }
  void SetValorLiquido(Currency prValor) { FValorLiquido = prValor; }
  bool GetShowScreen() const { return FShowScreen; }

  void Show(TComponent* prSender);

  // Writes, for every loaded line of a registered nature that goes to the Simples Nacional and has
  // no row yet, one Simples Nacional row from the company's configuration of the nature: its only
  // configuration, or the preponderant one among several (none when none is preponderant). The
  // base is the line's accounting value. Returns the number of rows written.
  int InsertSimplesNacional(TEdit_Codigo_Search_KVT* prEditEmp);

  // The reading's data the accounting of a group of lines uses, set before each generation.
  void SetInconsistencias(TInconsistencias_KVT* prLista) { FInconsistencias = prLista; }
  TInconsistencias_KVT* GetInconsistencias() const { return FInconsistencias; }
  // The reading's discount (0 for every group but the first).
  void SetDescontoRedz(Currency prValor) { FDescontoRedz = prValor; }
  Currency GetDescontoRedz() const { return FDescontoRedz; }
  void SetNECF(int prValor) { FNECF = prValor; }
  int GetNECF() const { return FNECF; }
  void SetCFINI(int prValor) { FCFINI = prValor; }
  int GetCFINI() const { return FCFINI; }
  void SetCFFIM(int prValor) { FCFFIM = prValor; }
  int GetCFFIM() const { return FCFFIM; }
  void SetREZD(int prValor) { FREZD = prValor; }
  int GetREZD() const { return FREZD; }
  void SetDataRedZ(TDateTime prValor) { FDataRedZ = prValor; }
  TDateTime GetDataRedZ() const { return FDataRedZ; }
  void SetESPECIE(const std::string& prValor) { FESPECIE = prValor; }
  const std::string& GetESPECIE() const { return FESPECIE; }
  void SetSERIE(const std::string& prValor) { FSERIE = prValor; }
  const std::string& GetSERIE() const { return FSERIE; }
  // Nature and reading key of the current line (0 when empty).
  int GetCODNAT();
  int GetCHAVE();
  // The company's on-line parameters in force at reference prRef (YYYYMM; 0: the latest): the on-line
  // plan (0 when the company has none).
  void SetParametrosOnlineEmpresa(int prCodEmp, int prRef);
  int GetPlanoOnline() const { return FPlanoOnline; }

private:
  TNaturezaOperacaoMGR* FDaoNatOp = nullptr;           // owned
  TOKA_BASE_TNATOPCONFSNMGR* FDAOFactorySN = nullptr;  // owned

  std::unique_ptr<std::vector<TDadosCFOP>> FDadosTempCFOP;
  TNaturezaOperacaoMGR* FDAONaturezaOperacao = nullptr;  // consultation list: not owned
  bool FLancOnLineInconsistente = false;
  bool FValidandoLancamento = false;
  bool FShowScreen = false;
  Currency FValorLiquido;
  TInconsistencias_KVT* FInconsistencias = nullptr;  // not owned
  Currency FDescontoRedz;
  int FNECF = 0;
  int FCFINI = 0;
  int FCFFIM = 0;
  int FREZD = 0;
  TDateTime FDataRedZ;
  std::string FESPECIE;
  std::string FSERIE;
  int FPlanoOnline = 0;
};

}  // namespace escrita
