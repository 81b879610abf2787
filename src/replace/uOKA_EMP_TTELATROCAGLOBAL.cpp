// The saved fields of the global replace screens.

#include "replace/uOKA_EMP_TTELATROCAGLOBAL.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"

namespace escrita {

void TOKA_EMP_TTELATROCAGLOBALPADRAOMGR::GetConsulta(int prEmpresa) {
  CommandText("select BDCODEMP, BDCHAVE, 0 as BDORDEM, BDDESCRICAO from " + GetTableNamePhysicist() +
              " where bdcodemp = " + std::to_string(prEmpresa) + " group by BDCODEMP, BDCHAVE, BDDESCRICAO");
}

#define ESCRITA_TELA_TROCA_GLOBAL(Tela, Metodo)                                                              \
  TOKA_EMP_TTELATROCAGLOBAL##Tela##MGR* TOKA_EMP_TTELATROCAGLOBAL##Tela##MGR::CreateMgr(TComponent* prOwner, \
                                                                                      bool prCad) {          \
    return CriaDAO<TOKA_EMP_TTELATROCAGLOBAL##Tela##MGR>(prOwner,                                            \
                                                         prCad ? "dmYKEmpresaCadastro" : "dmYKEmpresaConsulta", \
                                                         "tbOKA_EMP_TTELATROCAGLOBAL" #Tela,                 \
                                                         "OKA_EMP_TTELATROCAGLOBAL" #Tela, 0, tpTable, "");  \
  }                                                                                                          \
  int TOKA_EMP_TTELATROCAGLOBAL##Tela##MGR::GetChaveServidor(int prEmpresa) {                                \
    return TYKMetodosClient(&Conexao()).Metodo(prEmpresa);                                                   \
  }

ESCRITA_TELA_TROCA_GLOBAL(ENT, GetChave_TelaTrocaGlobalEnt)
ESCRITA_TELA_TROCA_GLOBAL(SAI, GetChave_TelaTrocaGlobalSai)
ESCRITA_TELA_TROCA_GLOBAL(SER, GetChave_TelaTrocaGlobalSer)
ESCRITA_TELA_TROCA_GLOBAL(DEMDOC, GetChave_TelaTrocaGlobalDemDoc)
ESCRITA_TELA_TROCA_GLOBAL(MOVINV, GetChave_TelaTrocaGlobalMovInv)

}  // namespace escrita
