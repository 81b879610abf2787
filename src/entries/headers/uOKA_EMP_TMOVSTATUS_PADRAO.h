#pragma once
// Status history of entries: every change of an entry's review status (BDCODSTATUSLAN of its
// header) is a row of the history table of the entry's kind, numbered 1, 2, 3 ... within the
// entry (BDORDEMSTATUS), with the user, date and time, origin and justification.
//
// The manager base gives the history managers of every kind:
// - the justification text of a justification code (OKA_BASE_TJUSTIFICATIVATROCA);
// - the two statements that mark the selected entries pending (a history row each, then the
//   headers' status 3), which replacement and action-plan runs add to their scripts;
// - the list of next history orders the status screen keeps while it is open;
// - the host screens of the history and the period-lock check over the rows of a grid.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/enlace/TipoMovimento.h"
#include "entries/headers/uDAOFactoryLancamento_YK.h"
#include "platform/rtl/StringList.h"

namespace escrita {

class TSQLMGR;
class TDBGrid;
class TTextoSQL;

class TListaObjetosItem : public TObject {
public:
  TListaObjetosItem(int32_t prCodEmp, int32_t prChave, int32_t prOrdem)
      : CODEMP(prCodEmp), CHAVE(prChave), ORDEM(prOrdem) {}
  int32_t CODEMP = 0;
  int32_t CHAVE = 0;
  int32_t ORDEM = 0;
};

// Sorted list keyed by (company, entry key); owns its items.
class TListaObjetos : public TStringList {
public:
  TListaObjetos();
  // The item of the pair, nullptr when absent.
  TListaObjetosItem* Item(int prCodEmp, int prChave) const;
  void AddItem(int prCodEmp, int prChave, int prOrdem);
  static std::string Chave(int prCodEmp, int prChave);
};

class TOKA_EMP_TMOVSTATUS_PADRAO : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVSTATUS_PADRAO, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)

  KVT_COLUNA_INTEGER(ORDEMSTATUS)
  KVT_COLUNA_INTEGER(CODUSU)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_INTEGER(CODSTATUSLAN)
  KVT_COLUNA_INTEGER(CODJUS)
  KVT_COLUNA_INTEGER(CODORISTATUS)
  KVT_COLUNA_STRING(JUSTIFICATIVA)
  KVT_COLUNA_STRING(READONLY)
  KVT_COLUNA_DATA(DATASTATUS)
  KVT_COLUNA_DATA(HORA)
};

class TOKA_EMP_TMOVSTATUS_PADRAOMGR : public TOKA_EMP_TMOVSTATUS_PADRAO {
  KVT_CLASS(TOKA_EMP_TMOVSTATUS_PADRAOMGR, TOKA_EMP_TMOVSTATUS_PADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSTATUS_PADRAO)
  ~TOKA_EMP_TMOVSTATUS_PADRAOMGR() override;

  bool Inicializa() override;

  // Description of a justification code; empty when no justification has that code. The
  // justification table is read once, on first use.
  std::string GetJustificativa(int prCodJustificativa);

  // Appends to prScript the two statements that mark entries pending: one history row per
  // selected header (next order of its entry, the connection's user, type 131, status 3, the
  // justification, date and time of the database, read-only, origin 4) and the headers' status 3.
  // The selection is the company (prCodEmp > 0), the key (prChave > 0) and the condition prWhere
  // over the header table (alias MOV), all together. Nothing is appended when prWhere is empty and
  // the company or the key is not given. When prDe and prPara are both given the justification
  // tells the change: description (de: "prDe" para: "prPara").
  void GetScriptInsert(TStrings& prScript, const std::string& prDe, const std::string& prPara,
                       const TTextoSQL& prWhere, int prJustificativa, int prCodEmp, int prChave);

  // The header table of this manager's history table; empty for a table that has none.
  std::string GetTabelaMovimento() const;
  // The header table of a history table; empty for any other table.
  static std::string TabelaMovimentoDoStatus(const std::string& prTabelaStatus);

  // Next history orders kept while the status screen is open: the largest order recorded for the
  // pair; -1 when none was recorded.
  int GetNovaOrdem(int prCodEmp, int prChave) const;
  void SetNovaOrdem(int prCodEmp, int prChave, int prOrdem);

  bool GetAbriuTela() const { return FAbriuTela; }
  // Closing the screen (false) drops the list of next orders.
  void SetAbriuTela(bool prValue);
  TDAOFactory* GetDaoLancamento() const { return FDaoLancamento; }
  // The entry header manager the history belongs to (handed, not owned).
  void SetDaoLancamento(TDAOFactory* prValue) { FDaoLancamento = prValue; }

  // Opens the host screen "TfrStatusLancamento" with [this manager, the movement kind]; nothing
  // without an entry header manager or while that manager is only browsing.
  void Show(TComponent* prSender, TTipoMovimento prTipoMovimento);
  // Opens the host screen "TfrStatusGravaConsulta" with [prSender, the movement kind, prGrid, a
  // string list holding the screen's filter]; the screen takes the list and frees it.
  static void ShowGravaConsulta(TComponent* prSender, TTipoMovimento prTipoMovimento, TDBGrid* prGrid,
                                const TTextoSQL& prFiltroTela);
  // True (after a warning with the user's name) when an entry concerned lies in a locked period
  // of its company: with a filter, the entries the filter's query selects; else the rows selected
  // in the grid, in selection order, or the grid's current row when none is selected. Stops at
  // the first locked one. The process of the locks is the sender screen's.
  static bool LancamentoBloqueado(TComponent* prSender, TDBGrid* prGrid, const TTextoSQL& prFiltroTela,
                                  TTipoMovimento prTipoMovimento);

protected:
  // The binding of a kind manager: "tb" + table, per-company data module by prCad, the post mode
  // given (tpMemory numbers BDORDEMSTATUS).
  static TLigacaoTabela LigacaoStatus(const std::string& prTabela, bool prCad, TTypePost prTypePost);

private:
  TDAOFactory* FDaoLancamento = nullptr;
  bool FAbriuTela = false;
  TSQLMGR* FDaoJustificativa = nullptr;  // owned (component child)
  std::unique_ptr<TListaObjetos> FListaObjetos;
};

}  // namespace escrita
