#include "platform/enlace/servidor/LogEvent.h"

#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace {
constexpr size_t cTamanhoLinha_LogEvent = 2000;
}

void TLogEvent::GravaLogProcesso(TConexaoBanco& prConexao, int prEmpresa, const std::string& prTitulo,
                                 const std::vector<std::string>& prLinhas, int prTipoLog,
                                 const std::string& prTabela) {
  TEscopoTransacao t(prConexao);
  const int64_t wCodigo = prConexao.GenId("GEN_TLOGPROCESSO", 1);
  TTextoSQL w("INSERT INTO TLOGPROCESSO (BDCODIGO, BDDATA, BDCODUSU, BDTIPOLOG, BDTABELA, BDACAO, BDCODEMP) VALUES (");
  w << wCodigo << ", CURRENT_TIMESTAMP, " << WP_CODIGOUSUARIO() << ", " << prTipoLog << ", ";
  w.Literal(prTabela) << ", ";
  w.Literal(prTitulo) << ", " << prEmpresa << ")";
  prConexao.ExecSQL(w.Texto());
  int wOrdem = 0;
  for (const auto& l : prLinhas) {
    // A line longer than the column is kept in pieces, in order.
    size_t wInicio = 0;
    do {
      TTextoSQL i("INSERT INTO TLOGPROCESSO_LINHAS (BDCODLOG, BDORDEM, BDLINHA) VALUES (");
      i << wCodigo << ", " << ++wOrdem << ", ";
      i.Literal(l.substr(wInicio, cTamanhoLinha_LogEvent)) << ")";
      prConexao.ExecSQL(i.Texto());
      wInicio += cTamanhoLinha_LogEvent;
    } while (wInicio < l.size());
  }
  t.Commit();
}

void TLogEvent::Grava(TConexaoBanco& prConexao, int prEmpresa, const std::string& prTitulo) {
  GravaLogProcesso(prConexao, prEmpresa, prTitulo, FLinhas);
  FLinhas.clear();
}

}  // namespace escrita
