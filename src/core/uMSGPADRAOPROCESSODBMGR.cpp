/*
 * Decides whether a process warning is shown to the session's user, and stores the answer when the
 * user declines to see it again. The table name is checked against the database catalog first,
 * because it is then written into the SELECT and INSERT as an identifier. A row with the user's
 * code ends the call before any dialog; otherwise the button pressed selects between storing the
 * choice and opening the help.
 */
#include "core/uMSGPADRAOPROCESSODBMGR.h"

#include "platform/enlace/servidor/LogProcesso.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/AbreAjuda.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace msgpadrao {

// Kind of the process-log events of the opt-out choice.
constexpr int cTipoLogNaoMostrarMais = 4;

// True when prTabela is a table of the database with the opt-out columns.
bool TabelaOptOut(TConexaoBanco& prConexao, const std::string& prTabela) {
  // A dotted name is refused because the catalog query compares one bare relation name.
  if (!IdentificadorSQLValido(prTabela) || prTabela.find('.') != std::string::npos) return false;
  TTextoSQL w("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ");
  // The catalog keeps unquoted names in upper case, so the name is raised to match.
  w.Literal(UpperCase(prTabela));
  w << " AND RDB$FIELD_NAME IN ('BDCHAVECONT', 'BDCODUSU')";
  // Both columns must exist: a table with only BDCODUSU counts 1 and is refused.
  return prConexao.ValorSQL(w.Texto()).AsInt64() == 2;
}

}  // namespace msgpadrao

TMSGPADRAOPROCESSOMGR* TMSGPADRAOPROCESSOMGR::CreateMgr(TComponent* prOwner, bool /*prCad*/) {
  return CriaDAO<TMSGPADRAOPROCESSOMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

bool TMSGPADRAOPROCESSOMGR::Inicializa() {
  TMSGPADRAOPROCESSO::Inicializa();
  return true;
}

void TMSGPADRAOPROCESSOMGR::AbreMensagemProcesso(const std::string& prMensagem, int prQntBotoes,
                                                 const std::string& prCaminhoHelp, const std::string& prTabelaUsu,
                                                 TTipoHelp prTipoHelp) {
  if (!msgpadrao::TabelaOptOut(Conexao(), prTabelaUsu))
    throw Exception("Tabela de mensagens não reconhecida: " + prTabelaUsu + ".");
  const int wUsuario = WP_CODIGOUSUARIO();
  TTextoSQL wConsulta("select * from ");
  wConsulta.Identificador(prTabelaUsu);
  CommandText(wConsulta.Texto(), eaOpen);
  // The dataset holds every user's row, so the user is searched for by code, passed as text.
  if (SearchKey("BDCODUSU", {Variant(std::to_string(wUsuario))})) return;

  TMsgDlgButtons wBotoes;
  std::vector<std::string> wCaptions;
  // Captions follow the order of their buttons: mbAll carries the help caption and mbIgnore the
  // opt-out, which is why the results are tested as mrAll and mrIgnore below. Any count outside 1
  // to 3 shows nothing.
  switch (prQntBotoes) {
    case 1:
      wBotoes = TMsgDlgButtons{mbOK};
      wCaptions = {"Ok"};
      break;
    case 2:
      wBotoes = TMsgDlgButtons{mbOK, mbIgnore};
      wCaptions = {"Ok", "&Não mostrar mais"};
      break;
    case 3:
      wBotoes = TMsgDlgButtons{mbOK, mbAll, mbIgnore};
      wCaptions = {"Ok", "&Mais informações", "&Não mostrar mais"};
      break;
    default:
      return;
  }
  const TModalResult wResultado = MessageDlgKVT(prMensagem, mtWarning, wBotoes, 0, wCaptions);
  if (wResultado == mrIgnore) {
    TTextoSQL w("INSERT INTO ");
    w.Identificador(prTabelaUsu);
    // The key is the highest one plus 1; in an empty table MAX is null and COALESCE gives 0, so
    // the first rows get 0, then 1.
    w << "(BDCHAVECONT,BDCODUSU) VALUES (COALESCE((select MAX(BDCHAVECONT) + 1 from ";
    w.Identificador(prTabelaUsu);
    w << "),0), " << wUsuario << ");";
    CommandText(w.Texto(), eaExecute);
    TSQLMGR* wSQL = getSQLMgr_do_Pool();
    try {
      TLogProcesso(*wSQL).GravaEvento(prTabelaUsu, msgpadrao::cTipoLogNaoMostrarMais,
                                      prMensagem + "\r\r" + "Não mostrar mais: Sim");
    } catch (...) {
      // The pooled manager goes back on the failure path too, before the exception continues to
      // the caller.
      devolveSQLMgr_Pool(wSQL);
      throw;
    }
    devolveSQLMgr_Pool(wSQL);
  } else if (wResultado == mrAll) {
    // A help outside the help folder, or a link that is not http(s), is ignored as a missing file is.
    if (prTipoHelp == tcp_Aplicativo) {
      AbreArquivoAjuda(prCaminhoHelp);
    } else {
      AbreLinkAjuda(prCaminhoHelp);
    }
  }
}

}  // namespace escrita
