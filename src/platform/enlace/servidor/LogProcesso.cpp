#include "platform/enlace/servidor/LogProcesso.h"

#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

void TLogProcesso::GravaEvento(const std::string& prTabela, int prTipoLog, const std::string& prAcao) {
  TTextoSQL w("INSERT INTO TLOGPROCESSO (BDCODIGO, BDDATA, BDCODUSU, BDTIPOLOG, BDTABELA, BDACAO) "
              "VALUES (NEXT VALUE FOR GEN_TLOGPROCESSO, CURRENT_TIMESTAMP, ");
  w << WP_CODIGOUSUARIO() << ", " << prTipoLog << ", ";
  w.Literal(prTabela) << ", ";
  w.Literal(prAcao) << ")";
  FSQL.CommandText(w.Texto(), eaExecute);
}

}  // namespace escrita
