#pragma once
// CFOP conversion plans (de-para): the plan headers (OKA_BASE_TPLANOCFOP), their rows
// (OKA_BASE_TPLANOCFOPCONF: a source nature converted into a target one, optionally restricted to
// a participant, an ICMS CST, an NCM and a movement kind) and the nature lookup the plan screens
// use. The rows are written on the registry screen or staged by an import for its review; keys of
// new rows and codes of new plans come from the application server.

#include <string>
#include <vector>

#include "platform/rtl/Variant.h"

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TControl;
class TLancamentoItemPadraoMGR;
class TNaturezaOperacaoMGR;
class TNCMMGR;
class TOKA_BASE_TNATOPCONFSNMGR;
class TOKA_EMP_TITEMDOCECFMGR;
class TOKA_EMP_TMOVPADRAOSNMGR;
class TOKA_EMP_TMOVPROPADRAOMGR;

// The values of one line matched against the rows of a CFOP conversion plan (0 and empty texts
// when not known).
class TParametroFiltroTrocaCFOP {
public:
  int iTIPOLAN = 0;  // movement of the caller: 0 incoming, 1 outgoing, 2 service items
  int iCODNAT = 0;
  std::string sCLASSNAT;  // classification of the line's nature
  int iCODTER = 0;
  std::string sCNPJTER, sNOMETER;
  int iNCMPROD = 0;
  std::string sCLASSNCM;
  int iCODCSTICMSFIL = 0;
  int iCODPROD = 0;
  int iCODATVM = 0;  // municipal activity (service items)
  int iCODCEST = 0;
  void SetsCNPJTER(const std::string& v) { sCNPJTER = v; }
  void SetsNOMETER(const std::string& v) { sNOMETER = v; }
};

class TOKA_BASE_TPLANOCFOP : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLANOCFOP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODPLACFOP)
  KVT_COLUNA_STRING(DESCPLACFOP)
};

class TOKA_BASE_TPLANOCFOPMGR : public TOKA_BASE_TPLANOCFOP {
  KVT_CLASS(TOKA_BASE_TPLANOCFOPMGR, TOKA_BASE_TPLANOCFOP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOCFOP)
  // Dataset "tbOKA_BASE_TPLANOCFOP" on "dmYKCadastro" (prCad) or "dmYKConsulta"; rows posted in
  // import mode (staged for the review) with prIntegracao.
  static TOKA_BASE_TPLANOCFOPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);

  // Opens every stored plan, by code, in a query object owned by this one (DAOPLATROCAExistentes);
  // a second call reads them again.
  void SetDAOPLATROCAExistente();
  TOKA_BASE_TPLANOCFOPMGR* DAOPLATROCAExistentes() const { return FExistentes; }
  // Whether plan prCodPlaCFOP is among the stored plans opened by SetDAOPLATROCAExistente (false
  // before it); when it is, DAOPLATROCAExistentes is positioned on it.
  bool ExistePlano(int prCodPlaCFOP);
  // A new plan code, issued by the application server (above every stored plan's code).
  int GetCodigoPlanoTroca();

private:
  TOKA_BASE_TPLANOCFOPMGR* FExistentes = nullptr;
};

class TOKA_BASE_TPLANOCFOPCONF : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLANOCFOPCONF, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODPLACFOP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODNATDE)
  KVT_COLUNA_INTEGER(CODNATPARA)
  // 0 entry, 1 exit, 2 and 3 the return kinds.
  KVT_COLUNA_INTEGER(MOVIMENTO)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(CODCSTICMS)
  KVT_COLUNA_INTEGER(NCMPROD)
  // Number of filters of the row (the two natures, plus participant, CST and NCM when given).
  KVT_COLUNA_INTEGER(QTDFILTRO)
  KVT_COLUNA_INTEGER(CODATVM)
};

class TOKA_BASE_TPLANOCFOPCONFMGR : public TOKA_BASE_TPLANOCFOPCONF {
  KVT_CLASS(TOKA_BASE_TPLANOCFOPCONFMGR, TOKA_BASE_TPLANOCFOPCONF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOCFOPCONF)
  // Dataset "tbOKA_BASE_TPLANOCFOPCONF" on "dmYKCadastro" (prCad) or "dmYKConsulta". With
  // prIntegracao the rows are staged for the review (a review-tree node keyed by
  // "BDCODPLACFOP,BDCHAVE").
  static TOKA_BASE_TPLANOCFOPCONFMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  // The same binding, structure only (an empty dataset).
  static TOKA_BASE_TPLANOCFOPCONFMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // The framework's initialisation; the lookups are created again on their next use.
  bool Inicializa() override;

  // The listing of the plan screen: every row of plan prCodPlaCFOP (every plan for 0) with the
  // participant's name, the CST, the NCM's classification and name, the natures and the municipal
  // activity with its city, at the user's current reference month.
  void Select_Consulta(int prCodPlaCFOP);

  // The next row key of plan prCodPlaCFOP (above every stored key of the plan), issued by the
  // application server.
  int GetNovaChave(int prCodPlaCFOP);

  // Loads into DAOAcoesExistentes the rows of plan prCodPlaCFOP for the movement of the caller
  // prClassName (0 the incoming writers, 1 the outgoing ones, 2 and 3 any other), with the
  // participant's CNPJ (BDCNPJTER) and name (bdnometer), the rows of most filters first. The
  // company takes no part in the query.
  void SetDAOAcoesExistentes(int prCodPlaCFOP, int prCodEmp, const std::string& prClassName);
  TOKA_BASE_TPLANOCFOPCONFMGR* DAOAcoesExistentes() const { return FDAOAcoesExistentes; }
  // Whether a plan was loaded and holds rows.
  bool PossuiAcoes() const;
  // The key of the first loaded row the line matches (0: none). Participant, activity always;
  // NCM and CST only for product lines (prProduto).
  int GetChaveAcoes(const TParametroFiltroTrocaCFOP& prParametro, bool prProduto);
  // The nature a line of nature prCodNat takes by row prChave (Null for 0).
  Variant GetCodNat(int prChave, int prCodNat);
  // Converts the nature (bdCODNAT) of the item manager's current line when a row matches.
  // NCM and ICMS CST filters do not apply to item lines: such a row matches on the others.
  void AplicaAcoesItemLanc(TLancamentoItemPadraoMGR* prDAO, const TParametroFiltroTrocaCFOP& prParametro);
  // Converts the nature (CODNAT) of the current ECF document item when a row matches.
  void AplicaAcoesRedZC470(TOKA_EMP_TITEMDOCECFMGR* prDAO, const TParametroFiltroTrocaCFOP& prParametro);
  // Converts the nature of the current product line when a row matches (prChave: the matched key,
  // 0 when none) and, when the new nature has a preponderant-base Simples Nacional configuration,
  // gives it to the entry's Simples Nacional rows already on that nature.
  void AplicaAcoesMovProd(TOKA_EMP_TMOVPROPADRAOMGR* prDAO, const TParametroFiltroTrocaCFOP& prParametro,
                          int& prChave);
  // Whether nature prCodNat has a preponderant-base Simples Nacional configuration (DaoNatOpConf is
  // then positioned on it). The list is read once per manager.
  bool GetBasePreponderante(int prCodNat);
  // The Simples Nacional base manager of a header manager: among its children the first item
  // manager, among the item manager's children the first Simples Nacional manager (nullptr: none).
  static TOKA_EMP_TMOVPADRAOSNMGR* GetDaoSN(TDAOFactory* prDAO);

  TNaturezaOperacaoMGR* DAONatOpe() const { return FDAONatOpe; }
  TNCMMGR* DAONCM() const { return FDAONCM; }
  TOKA_BASE_TNATOPCONFSNMGR* DaoNatOpConf() const { return FDaoNatOpConf; }

private:
  // The lookups: children of this manager (freed with it), taken out of its aggregates.
  TOKA_BASE_TPLANOCFOPCONFMGR* FDAOAcoesExistentes = nullptr;
  TNaturezaOperacaoMGR* FDAONatOpe = nullptr;
  TNCMMGR* FDAONCM = nullptr;
  TOKA_BASE_TNATOPCONFSNMGR* FDaoNatOpConf = nullptr;
};

// The service operation natures of each city (OKA_BASE_TNATOPSER), listed from a reference (year
// and month) on, for services rendered, taken (BDTIPLAN 0, 1) or both (null), optionally of an ISS
// system (BDCODTIPOISS). The plan screens also open it over OKA_BASE_TNATOP (bdcodnat).
class TOKA_BASE_TNATOPSER : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TNATOPSER, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(ORDEMNATOPSER)
  KVT_COLUNA_STRING(CODNATOPSER)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_STRING(DESCNATOPSER)
};

class TOKA_BASE_TNATOPSERMGR : public TOKA_BASE_TNATOPSER {
  KVT_CLASS(TOKA_BASE_TNATOPSERMGR, TOKA_BASE_TNATOPSER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TNATOPSER)
  // Dataset "tbOKA_BASE_TNATOPSER" on "dmYKCadastro" (prCad) or "dmYKConsulta".
  static TOKA_BASE_TNATOPSERMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_BASE_TNATOPSERMGR* CreateMGR(TComponent* prOwner, bool prCad) { return CreateMgr(prOwner, prCad); }
  // Opens on prDAOFactory the natures of a combo box for city prCodCid at reference prReferencia,
  // services rendered (prSerEmitidoRecebido 0) or taken (1): those of the city's latest list on or
  // before the reference (else its earliest later one), joined with the city's ISS link (city 2913:
  // the link of exactly the reference) for its ISS system, whose own natures replace the city's
  // when any exists; without a list for the city, the natures of the caller's ISS system
  // prCodTipoISS (above 0), else none. The controls are enabled when the city had a list and the
  // list has rows, else disabled.
  static void GetDadosComboboxLookup(int prCodCid, int prReferencia, int prSerEmitidoRecebido,
                                     TDAOFactory* prDAOFactory, TComponent* prOwner,
                                     const std::vector<TControl*>& prControles, int prCodTipoISS);
};

}  // namespace escrita
