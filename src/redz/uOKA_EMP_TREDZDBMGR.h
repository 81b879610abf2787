#pragma once
// The manager of readings (Redução Z headers): its modes (editing, read-only, import with or
// without the session table) and the lookups of the entry screen and the importers: next reading
// date, next CRZ, first coupon, duplicate key, server keys, the consultation and the totals by
// nature of operation.

#include <memory>
#include <set>
#include <string>

#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StringList.h"
#include "redz/uOKA_EMP_TREDZDB.h"

namespace escrita {

class TObjListaDAOConsulta;
class TOKA_BASE_TCADMAQMRCMGR;
class TBloqueioLancamento_KVT;
class TInconsistencias_KVT;
class TOKA_EMP_TDOCECFMGR;
class TOKA_EMP_TREDZC425MGR;
class TOKA_EMP_TREDZC490MGR;
class TOKA_EMP_TREDZVARALIQMGR;
class TOKA_EMP_TREDZVARALIQISSMGR;
class TOKA_EMP_TREDZVARCFOPMGR;
class TOKA_EMP_TREDZDADOSSPEDMGR;
class TOKA_EMP_TREDZ60IMGR;
class TOKA_EMP_TF500REDZMGR;
class TOKA_EMP_TREDZSTATUSMGR;

class TOKA_EMP_TREDZMGR : public TOKA_EMP_TREDZ {
  KVT_CLASS(TOKA_EMP_TREDZMGR, TOKA_EMP_TREDZ)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TREDZ)
  ~TOKA_EMP_TREDZMGR() override;

  // Dataset "TBOKA_EMP_TREDZ" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta";
  // tpIntegracao with prIntegracao, else tpTable. With prIntegracao and prHugeFileForTpIntegracao
  // the rows go to TMP_OKA_EMP_TREDZ_TEMP in packets of 2000 under a new session; with prIntegracao
  // alone an empty dataset of the import shape is opened.
  // Editing (prCad without prIntegracao) and bulk import (prIntegracao with the session table)
  // compose the managers of every table of a reading, owned by the header; the read-only modes and
  // import without session tables compose none. In bulk import the analytic rows go to the stored
  // table when the owner is a "TImportacaoReducaoZC490MGR".
  static TOKA_EMP_TREDZMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao,
                                      bool prHugeFileForTpIntegracao);

  bool Inicializa() override;

  // Readings already stored, searched by the duplicate check; handed by the caller and freed by this
  // manager.
  TOKA_EMP_TREDZMGR* GetDAORedZExistentes() const { return FDAORedZExistentes; }
  void SetDAORedZExistentes(TOKA_EMP_TREDZMGR* prDAO);
  // The machines of the company, shared through the consultation list (not owned).
  TOKA_BASE_TCADMAQMRCMGR* GetDAOMaqMRC() const { return FDAOMaqMRC; }

  // Registers this manager in its consultation list and loads the company's machines; prWhere is not
  // used.
  void SetDAORedZExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere);
  void SetDAOMaqMRCExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere);
  // The one manager of exactly this class in the list (created, added and loaded when missing);
  // nullptr for a nil list.
  static TOKA_EMP_TREDZMGR* GetDAORedZ(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta,
                                       const Variant& prCODEMP, const TTextoSQL& prWhere = TTextoSQL());

  // The key of a new reading of the company (from the application server).
  int GetChaveRedZ(int prCODEMP, int prChave);
  // The first key of a block of prTotalRegistro keys for the readings of an import; 0, without
  // asking the server, for none.
  int GetChaveRedZ_Integracao(int prCODEMP, int prTotalRegistro);

  // The key of a stored reading of the machine with the same date, CRO (when prCRO >= 0) and CRZ,
  // other than prCHAVE when it is above 0; 0 when none.
  int ExisteChaveUnica(int prCODEMP, int prORDEMMAQ, const Variant& prCHAVE, TDateTime prDATAREDZ, int prCRO,
                       int prCRZ);
  // The day after the machine's latest reading; 0 when it has none.
  TDateTime ProximaDataRedZ(int prCODEMP, int prORDEMMAQ);
  // The next CRZ of the machine (0 when it has no reading).
  static int GetProximoCRZ(TComponent* prOwner, int prCodEmp, int prOrdemMaq);
  // One more than the highest last coupon of the machine's readings other than prCHAVE (when not
  // Null); 1 when none.
  int GetCupomInicial(int prCODEMP, int prORDEMMAQ, const Variant& prCHAVE);

  // Opens the consultation of readings; prWhere is the program's condition on OKA_EMP_TREDZ (a
  // " where ..." line, or empty).
  void GetConsulta(const TTextoSQL& prWhere = TTextoSQL());
  // The SQL of the totals by nature of operation of the companies of prEmpresa in month prMes
  // (1 to 12; 0 or less: the whole year) of year prAno, over the readings of prSQLConsulta (empty:
  // every reading). A month outside 0..12 or a year outside 1900..9999 raises.
  std::string GetConsultaTotalLanNatureza(const TTextoSQL& prEmpresa, int prMes, int prAno,
                                          const TTextoSQL& prSQLConsulta);
  // "OKA_EMP_TREDZ", or the consultation between parentheses, without its "first 99" row limit.
  static std::string GetSubSelect(const TTextoSQL& prSubSelect);
  // Opens the host screen of the totals by nature with the SQL of the current consultation.
  void ChamaTelaTotaisPorNatureza(TComponent* prSender);

  // The unique keys of the readings already validated in the current validation run.
  std::set<std::string>& GetRedZCache() { return FRedZCache; }

  // ---- checks and commit of an import session ----
  void GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) override;
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
  std::string GetSQLInconsistencias() override;
  std::string GetSQLInconsistencias_HugeFile() override;
  // Also a reading named by an inconsistency row (OKA_INCON_TREDZ) of its session: its commit keeps
  // it staged whatever its mark.
  void AcrescentaCondicaoRetidoSessao(TTextoSQL& prSQL) override;
  std::string GetDeleteHugeFileForTpIntegracao() override;
  bool ExcluiLancOnLineInconsistente() override;
  // Moves the session's consistent readings with every child to the stored tables and posts their
  // staged accounting rows, all in one transaction. False, with the database's text in
  // GetErroGravacao, when anything failed: then nothing was written and the session stays staged.
  bool GravaTemporarioNaBase() override;
  // Completion of the staged readings an exchange plan touched (prListaChavesReducaoZImportacao: one
  // "INSERT INTO TMP_OKA_EMP_TREDZ_TROCA_IMP (...) VALUES (company, key, plan, plan row);" per
  // reading): items move under their rate totals or back under the plan's totalizer, and the rate
  // totals, the header's exempt, ST and not-taxed amounts and the per-CFOP lines are rebuilt from
  // them, in one transaction. Nothing is done unless the company generates its analytic rows, has
  // an exchange plan for the month (each listed reading by its own company) and the list holds a
  // reading. Answers the database's text of a failure (then nothing changed), else "". A list line
  // of another shape raises.
  std::string GetRealizaTrocaC425CompletaPlanoTroca(const TStringList* prListaChavesReducaoZImportacao);

  // ---- the managers of the tables of a reading (owned as components) ----
  TOKA_EMP_TDOCECFMGR* GetDAODocECF() const { return FDAODocECF; }
  void SetDAODocECF(TOKA_EMP_TDOCECFMGR* prDAO) { FDAODocECF = prDAO; }
  TOKA_EMP_TREDZC425MGR* GetDAORedZC425() const { return FDAORedZC425; }
  void SetDAORedZC425(TOKA_EMP_TREDZC425MGR* prDAO) { FDAORedZC425 = prDAO; }
  TOKA_EMP_TREDZC490MGR* GetDAORedZC490() const { return FDAORedZC490; }
  void SetDAORedZC490(TOKA_EMP_TREDZC490MGR* prDAO) { FDAORedZC490 = prDAO; }
  TOKA_EMP_TREDZVARALIQMGR* GetOKA_EMP_TREDZVARALIQ() const { return FOKA_EMP_TREDZVARALIQ; }
  void SetOKA_EMP_TREDZVARALIQ(TOKA_EMP_TREDZVARALIQMGR* prDAO) { FOKA_EMP_TREDZVARALIQ = prDAO; }
  TOKA_EMP_TREDZVARCFOPMGR* GetOKA_EMP_TREDZVARCFOP() const { return FOKA_EMP_TREDZVARCFOP; }
  void SetOKA_EMP_TREDZVARCFOP(TOKA_EMP_TREDZVARCFOPMGR* prDAO) { FOKA_EMP_TREDZVARCFOP = prDAO; }
  TOKA_EMP_TREDZDADOSSPEDMGR* GetDAORedZDADOSSPED() const { return FDAORedZDADOSSPED; }
  void SetDAORedZDADOSSPED(TOKA_EMP_TREDZDADOSSPEDMGR* prDAO) { FDAORedZDADOSSPED = prDAO; }
  TOKA_EMP_TREDZ60IMGR* GetDAORedZ60I() const { return FDAORedZ60I; }
  void SetDAORedZ60I(TOKA_EMP_TREDZ60IMGR* prDAO) { FDAORedZ60I = prDAO; }
  TOKA_EMP_TF500REDZMGR* GetDAOF500() const { return FDAOF500; }
  void SetDAOF500(TOKA_EMP_TF500REDZMGR* prDAO) { FDAOF500 = prDAO; }
  TOKA_EMP_TREDZSTATUSMGR* GetOKA_EMP_TMOVSTATUS() const { return FOKA_EMP_TMOVSTATUS; }
  void SetOKA_EMP_TMOVSTATUS(TOKA_EMP_TREDZSTATUSMGR* prDAO) { FOKA_EMP_TMOVSTATUS = prDAO; }
  TOKA_EMP_TREDZSTATUSMGR* GetOKA_EMP_TMOVSTATUSAut() const { return FOKA_EMP_TMOVSTATUSAut; }
  void SetOKA_EMP_TMOVSTATUSAut(TOKA_EMP_TREDZSTATUSMGR* prDAO) { FOKA_EMP_TMOVSTATUSAut = prDAO; }
  TOKA_EMP_TREDZVARALIQISSMGR* GetOKA_EMP_TREDZVARALIQISS() const { return FOKA_EMP_TREDZVARALIQISS; }
  void SetOKA_EMP_TREDZVARALIQISS(TOKA_EMP_TREDZVARALIQISSMGR* prDAO) { FOKA_EMP_TREDZVARALIQISS = prDAO; }

private:
  void ComposicaoEdicao();
  void ComposicaoImportacao(bool prCad);
  // The staged readings' order columns of a child row, for the tree of inconsistencies.
  std::string TabelaSessaoFilho(TDAOFactory* prDAO, const char* prTabela) const;

  TOKA_EMP_TDOCECFMGR* FDAODocECF = nullptr;
  TOKA_EMP_TREDZC425MGR* FDAORedZC425 = nullptr;
  TOKA_EMP_TREDZC490MGR* FDAORedZC490 = nullptr;
  TOKA_EMP_TREDZVARALIQMGR* FOKA_EMP_TREDZVARALIQ = nullptr;
  TOKA_EMP_TREDZVARCFOPMGR* FOKA_EMP_TREDZVARCFOP = nullptr;
  TOKA_EMP_TREDZDADOSSPEDMGR* FDAORedZDADOSSPED = nullptr;
  TOKA_EMP_TREDZ60IMGR* FDAORedZ60I = nullptr;
  TOKA_EMP_TF500REDZMGR* FDAOF500 = nullptr;
  TOKA_EMP_TREDZSTATUSMGR* FOKA_EMP_TMOVSTATUS = nullptr;
  TOKA_EMP_TREDZSTATUSMGR* FOKA_EMP_TMOVSTATUSAut = nullptr;
  TOKA_EMP_TREDZVARALIQISSMGR* FOKA_EMP_TREDZVARALIQISS = nullptr;
  TBloqueioLancamento_KVT* FBloqueio = nullptr;  // owned (component child), made at the start of a run
  TOKA_EMP_TREDZMGR* FDAORedZExistentes = nullptr;
  TOKA_BASE_TCADMAQMRCMGR* FDAOMaqMRC = nullptr;
  std::set<std::string> FRedZCache;
  std::string FSQLConsulta;  // the SQL that currently feeds the dataset
  bool FInicializado = false;
};

}  // namespace escrita
