#pragma once
// Registry of observations (OKA_BASE_TOBSERVACAO): free texts that entry items, adjustment records
// and Redução Z lines point to by code. A row belongs to one company or, with BDCODEMP NULL, to all.
// - TObservacao / TObservacaoMGR: the table and its manager (server codes, consultations, staged
//   hand edits, the merge of an import session and the linking of the import's dependent rows);
// - TImportacaoObservacao: the import writer of one observation;
// - TVinculoLancamentoObservacaoServidor: replaces in the dependent rows of an import the
//   provisional code (or text) by the registered code the application server answers.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/PlanoAcoesInconsistencia.h"
#include "core/uYKTypes.h"
#include "entries/headers/VinculoRegistroServidor.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TObjListaDAOConsulta;
class TDBGrid;

class TObservacao : public TPlanoAcoesInconsistencia {
  KVT_CLASS(TObservacao, TPlanoAcoesInconsistencia)

public:
  KVT_CONSTRUTOR_TABELA(TPlanoAcoesInconsistencia)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODOBS)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_INTEGER(INRE962022)
  KVT_COLUNA_STRING(CODEXP)
  KVT_COLUNA_STRING(NOMEOBS)
  KVT_COLUNA_INTEGER(TIPOOBS)
};

// The registered code and data of one imported observation.
struct TDadosObservacao {
  int bdCODOBS = 0;
  int bdCODEMP = 0;
  std::string bdCODEXP;
  std::string bdNOMEOBS;
};

class TObservacaoMGR : public TObservacao {
  KVT_CLASS(TObservacaoMGR, TObservacao)

public:
  KVT_CONSTRUTOR_TABELA(TObservacao)

  // OKA_BASE_TOBSERVACAO (its session table with prHugeFileForTpIntegracao), dataset
  // "tbObservacao", "dmYKCadastro" with prCad else "dmYKConsulta", tpIntegracao with prIntegracao.
  // Staged import (both flags): packets of 2000 rows, a new session, the key list of the import.
  static TObservacaoMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prHugeFileForTpIntegracao,
                                   bool prIntegracao);
  ~TObservacaoMGR() override;

  bool Inicializa() override;

  // One new code from the application server; the first of a block of prTotalRegistro codes (0 for none).
  int GetCodigoObservacao();
  int GetCodigoObservacao_Integracao(int prTotalRegistro);

  // Opens the registry; a condition (written by the program) keeps also the shared observations.
  void GetConsultaObservacao(const TTextoSQL& prWhere = TTextoSQL());
  // Opens the row of code prCodigo (Null: every row) of the manager's table; in a staged session the
  // code is the staged row's BDEDITCHAVE and only the session's rows are read.
  void GetConsultaObservacaoCodObs(const Variant& prCodigo = Variant());
  // Whether another observation with the same text (case-insensitive) exists for the company
  // (prCODEMP Null: among the shared ones); prCodObs (not Null) is the one being edited, left out.
  static bool GetObservacao(TComponent* prOwner, const Variant& prCODEMP, const std::string& prValue,
                            const Variant& prCodObs);
  // The manager of exactly this class in the list; else a new consultation manager appended to it
  // (owned by prOwner). nullptr without a list. The condition and company are not used.
  static TObservacaoMGR* GetDAOObservacao(TComponent* prOwner, TObjListaDAOConsulta* prObjListaDaoConsulta,
                                          const TTextoSQL& prWhere = TTextoSQL(), const Variant& prCODEMP = Variant());

  // Records under prChave ("company|search value") the code and data of the current row.
  void SetListaImpObservacoes(const std::string& prChave);
  // The recorded data of a key, nullptr when none.
  const TDadosObservacao* GetDadosImpObservacao(const std::string& prChave) const;
  // Writes into prDAO the code (and the text, when it has BDNOMEOBS) recorded for company|external
  // code, when the import takes registries (prEditckCadastros) or runs for the CFOP segregation screen.
  void SetCodigoObservacao(TDAOFactory* prDAO, int prCODEMP, bool prEditckCadastros, const std::string& prCODEXP);

  // The review screen picked an observation code for the grid's current row (the grid's dataset, or
  // prDAO without a grid): its registered text goes to bdNOMEOBS of prDAO (empty when the code is not
  // registered) and bdALTCODOBS, when present, to 0 (the user's choice is not linked again).
  static void SetDescricoesObservacao(TDAOFactory* prDAO, TDAOFactory* prDAOObservacao, bool prItens, TDBGrid* prGrid);

  void SetSequencialObservacao(int prValor) { FSequencialObservacao = prValor; }
  int GetSequencialObservacao() const { return FSequencialObservacao; }
  void SetTipoVinculoObservacao(TTipoVinculoObservacao prValor) { FTipoVinculoObservacao = prValor; }
  TTipoVinculoObservacao GetTipoVinculoObservacao() const { return FTipoVinculoObservacao; }
  bool GetVinculouObs() const { return FVinculouObs; }

  // Hand edit: stages the current row (session 0) and has the server merge it; the removal takes the
  // staged row of the current code out of the same session table.
  void InsereObservacaoTMP();
  void DeletaObservacaoTMP();

  // The data objects of the import whose rows point to observations (handed, not owned).
  void AddListaDaoDependentes(TDAOFactory* prDao);
  const std::vector<TDAOFactory*>& GetListaDaoDependentes() const { return FListaDaoDependentes; }
  // Links the dependents once (the server answers the registered codes).
  void VincularObservacaoLancamento();
  // Writes the staged rows, asks the server to merge the session into the registry and, unless a
  // hand edit or already done, links the dependents.
  virtual void AtualizarDadosServidor(bool prLancamentoManual);

  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
  // Merges the session with SP_INSERT_OR_UPDATE_TOBSERVACAO; false (with the database's text in
  // GetErroGravacao) when the procedure fails, and nothing of it stays.
  bool GravaTemporarioNaBase() override;
  std::string GetDeleteHugeFileForTpIntegracao() override;
protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  bool FVinculouObs = false;
  TTipoVinculoObservacao FTipoVinculoObservacao = tvoCodigo;
  std::unique_ptr<std::map<std::string, TDadosObservacao>> FListaImpObservacoes;
  int FSequencialObservacao = 0;
  std::vector<TDAOFactory*> FListaDaoDependentes;
};

// Writer of one imported observation: InicializaVariaveis, the setters, SetRegistro.
class TImportacaoObservacao {
public:
  TImportacaoObservacao() { InicializaVariaveis(); }
  ~TImportacaoObservacao() { FObservacaoMGR = nullptr; }

  void SetObservacaoMGR(TObservacaoMGR* prMgr) { FObservacaoMGR = prMgr; }
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetCodObsLay(int v) { FCodObsLay = v; }
  void SetTipoObsLay(int v) { FTipoObsLay = v; }
  void SetCodTipoLay(int v) { FCodTipoLay = v; }
  void SetAltCodObsLay(int v) { FAltCodObsLay = v; }
  void SetINRE962022Lay(int v) { FINRE962022Lay = v; }
  void SetCodExpLay(const std::string& v) { FCodExpLay = v; }
  void SetNomeObsLay(const std::string& v) { FNomeObsLay = v; }
  int GetCodObsLay() const { return FCodObsLay; }
  int GetAltCodObsLay() const { return FAltCodObsLay; }

  // Integers -1, texts "#" (not given).
  void InicializaVariaveis();
  // Writes the observation: the row of the layout company with the same external code (origin 103)
  // or the same text (exact) is edited, else a row is appended (under the next provisional code when
  // none was given); BDALTCODOBS and the session are marked, the code recorded in the key list.
  void SetRegistro();

private:
  int FTipoObsLay = -1, FCodEmpLay = -1, FCodTipoLay = -1, FCodObsLay = -1, FAltCodObsLay = -1, FINRE962022Lay = -1;
  std::string FCodExpLay = "#", FNomeObsLay = "#";
  TObservacaoMGR* FObservacaoMGR = nullptr;
};

// Links the dependent rows of an import session to the registered observations.
class TVinculoLancamentoObservacaoServidor : public TVinculoRegistroServidor {
public:
  TVinculoLancamentoObservacaoServidor(int prSessaoObs, TTipoVinculoObservacao prTipoVinculo);

  // Registers one data object and collects its rows to link (raises when it lacks the link column).
  void AddDaoAtualizaDados(TDAOFactory* prDao);

protected:
  void MembrosRequisicao(std::vector<TMembroJSON>& prAntes, std::vector<TMembroJSON>& prDepois) override;
  std::string Envia(TConexaoBanco& prConexao, const std::string& prRequisicao) override;
  std::string MensagemRespostaInvalida() const override;
  void AplicaRegistro(TDAOFactory* prDao, const TLeitor& prLe) override;

private:
  int FSessao = 0;
  TTipoVinculoObservacao FTipoVinculo = tvoCodigo;
};

// The master-detail link of a data object, taken off so that its record numbers address all of its
// rows, and given back afterwards (shared by the linkers of the registries).
struct TLigacaoMestreSalva {
  TDAOFactory* DAO = nullptr;
  TDAOFactory* Pai = nullptr;
  std::string CamposMestre;
  std::string Indice;
  int Posicao = -1;
  static TLigacaoMestreSalva Desliga(TDAOFactory* prDao);
  void Religa() const;
};

}  // namespace escrita
