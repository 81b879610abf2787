#pragma once
// The manager of readings (Redução Z headers): its modes (editing, read-only, import with or
// without the session table) and the lookups of the entry screen and the importers: next reading
// date, next CRZ, first coupon, duplicate key, server keys, the consultation and the totals by
// nature of operation.

#include <memory>
#include <set>
#include <string>

#include "platform/kvt/dao/TextoSQL.h"
#include "redz/uOKA_EMP_TREDZDB.h"

namespace escrita {

class TObjListaDAOConsulta;
class TOKA_BASE_TCADMAQMRCMGR;

class TOKA_EMP_TREDZMGR : public TOKA_EMP_TREDZ {
  KVT_CLASS(TOKA_EMP_TREDZMGR, TOKA_EMP_TREDZ)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TREDZ)
  ~TOKA_EMP_TREDZMGR() override;

  // Dataset "TBOKA_EMP_TREDZ" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta";
  // tpIntegracao with prIntegracao, else tpTable. With prIntegracao and prHugeFileForTpIntegracao
  // the rows go to TMP_OKA_EMP_TREDZ_TEMP in packets of 2000 under a new session; with prIntegracao
  // alone an empty dataset of the import shape is opened.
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

private:
  TOKA_EMP_TREDZMGR* FDAORedZExistentes = nullptr;
  TOKA_BASE_TCADMAQMRCMGR* FDAOMaqMRC = nullptr;
  std::set<std::string> FRedZCache;
  std::string FSQLConsulta;  // the SQL that currently feeds the dataset
  bool FInicializado = false;
};

}  // namespace escrita
