#pragma once
// Road freight complement of outgoing transport entries (OKA_EMP_TD130COMPCON, one or more rows per
// exit, numbered by BDORDEM): consignee and redispatcher, cities, plate and freight values. The
// outgoing D100 manager creates it as a child for the entry screen; importers create it in import
// mode and the import review runs its row checks.

#include <map>
#include <string>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"

namespace escrita {

class TBloqueioLancamento_KVT;
class TObjListaDAOConsulta;
class TTERCEIROMGR;

class TOKA_EMP_TD130COMPLCON : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TOKA_EMP_TD130COMPLCON, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)

  KVT_COLUNA_INTEGER(CODTERCONSIGNATARIO)
  KVT_COLUNA_INTEGER(CODTERREDESPACHANTE)
  KVT_COLUNA_INTEGER(INDFRETERED)
  KVT_COLUNA_INTEGER(CODCIDORIGEM)
  KVT_COLUNA_INTEGER(CODCIDDESTINO)
  KVT_COLUNA_STRING(PLACAID)
  KVT_COLUNA_INTEGER(CODUF)
  KVT_COLUNA_CURRENCY(VLRLIQFRETE)
  KVT_COLUNA_CURRENCY(VLRSECCAT)
  KVT_COLUNA_CURRENCY(VLRDESPACHO)
  KVT_COLUNA_CURRENCY(VLRPEDAGIO)
  KVT_COLUNA_CURRENCY(VLROUTVAL)
  KVT_COLUNA_CURRENCY(VLRTOTALFRETE)
};

class TOKA_EMP_TD130COMPLCONMGR : public TOKA_EMP_TD130COMPLCON {
  KVT_CLASS(TOKA_EMP_TD130COMPLCONMGR, TOKA_EMP_TD130COMPLCON)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD130COMPLCON)
  ~TOKA_EMP_TD130COMPLCONMGR() override;

  // OKA_EMP_TD130COMPCON (its session table in a bulk import), dataset "tbOKA_EMP_TD130COMPCON";
  // tpIntegracao with prIntegracao, else tpMemory numbering "BDORDEM" with prMemory, else tpTable.
  // An import without the session table opens the empty structure with the review columns.
  static TOKA_EMP_TD130COMPLCONMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false,
                                             bool prIntegracao = false, bool prHugeFileForTpIntegracao = false);

  // Row check of the import review: lock of the exit's period, the exit, then the consignee and
  // the redispatcher (each failure ends the check).
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;
  bool GravaTemporarioNaBase() override;  // true: the exits commit copies the staged rows
  std::string GetCamposVinculo() override;  // "BDCODTERCONSIGNATARIO;BDCODTERREDESPACHANTE"
  std::string GetDeleteHugeFileForTpIntegracao() override;  // ""
  std::string GetSQLInconsistencias() override;  // the session's findings of type 13

  // Participant code columns of the import and their markers, in order (redispatcher, consignee).
  const std::vector<std::pair<std::string, std::string>>& GetCamposTerceiroImportacao() const { return FCamposTerceiro; }

  // Asks the application server to link the session's D130 participants.
  void VincularParticipanteRedespachante();
  // "TfrDadosSpedD130Novo" when the owning entry exists and is not browsing.
  void Show(TComponent* prSender);
  // "Não há dados a serem importados!" without rows, else "TfrImportacaoGrid_D130" (manager, prCDS).
  void ShowGridImportacao(TComponent* prSender, TComponent* prCDS);

  // The participants registry searched by the checks (shared, not owned).
  void SetDaoTerceirosExistentes(TDAOFactory* prDao) { FDaoTerceirosExistentes = prDao; }
  TDAOFactory* GetDaoTerceirosExistentes() const { return FDaoTerceirosExistentes; }
  // The staged registries of the import by upper-cased column name (not owned).
  void SetListaDAOInconsistencias(const std::map<std::string, TDAOFactory*>* prLista) { FListaDAOInconsistencias = prLista; }
  // Kept for the host.
  void SetEditCODEMP(TCustomEdit* prEdit) { setEditCODEMP(prEdit); }
  void SetEditCHAVE(TCustomEdit* prEdit) { setEditCHAVE(prEdit); }
  void SetReferencia(int prReferencia) { FReferencia = prReferencia; }
  int GetReferencia() const { return FReferencia; }
  // The period locks asked by the checks (owned, made on first use).
  TBloqueioLancamento_KVT* GetBloqueio();

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  // False (after adding its notice) when the participant of prCampo fails its check.
  bool ChecaParticipante(TInconsistencias_KVT* prLista, const std::string& prPrefixo, const char* prCampo,
                         const char* prCampoAlt);
  TDAOFactory* FDaoTerceirosExistentes = nullptr;
  const std::map<std::string, TDAOFactory*>* FListaDAOInconsistencias = nullptr;
  TBloqueioLancamento_KVT* FBloqueio = nullptr;
  int FReferencia = 0;
  std::vector<std::pair<std::string, std::string>> FCamposTerceiro;
};

}  // namespace escrita
