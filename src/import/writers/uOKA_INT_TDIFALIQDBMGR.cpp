#include "import/writers/uOKA_INT_TDIFALIQDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_INT_TDIFALIQMGR* TOKA_INT_TDIFALIQMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_INT_TDIFALIQMGR>(
      prOwner, LigacaoTabela("OKA_INT_TDIFALIQ", prCad, false, false, "", "tbOKA_INT_TDIFALIQ"));
}

bool TOKA_INT_TDIFALIQMGR::Inicializa() { return TOKA_INT_TDIFALIQ::Inicializa(); }

int TOKA_INT_TDIFALIQMGR::GetCodigo_Servidor(int prCodigo) {
  return TYKMetodosClient(&Conexao()).GetChave_OKA_INT_TDIFALIQ(prCodigo, 1);
}

void TOKA_INT_TDIFALIQMGR::GetConsulta(int prEmpresa) {
  TTextoSQL w("select R.* from ");
  w.Identificador(GetTableNamePhysicist());
  w << " R ";
  if (prEmpresa > 0)
    w << " LEFT OUTER JOIN OKA_INT_TDIFALIQEMP E ON (E.BDCODIGO = R.BDCODIGO) "
      << " where E.bdcodemp = " << prEmpresa;
  CommandText(w.Texto());
}

Currency TOKA_INT_TDIFALIQMGR::GetValorComposto(TDAOFactory& prLinha) {
  if (!Active() || IsEmpty()) return Currency();
  struct TParcela {
    const char* Soma;
    const char* Sub;
    const char* Coluna;
  };
  static constexpr TParcela cParcelas[] = {
      {"BDSOMANFPROD", "BDSUBNFPROD", "BDVLRITEM"},       {"BDSOMAIPI", "BDSUBIPI", "BDVLRIPI"},
      {"BDSOMAICMS", "BDSUBICMS", "BDVLRICMS"},           {"BDSOMADESPACE", "BDSUBDESPACE", "BDVLRDESPACESSORIA"},
      {"BDSOMAST", "BDSUBST", "BDVLRST"},                 {"BDSOMAVLRSEGURO", "BDSUBVLRSEGURO", "BDVLRSEGURO"},
      {"BDSOMADESCONTO", "BDSUBDESCONTO", "BDVLRDESC"},   {"BDSOMAABATIMENTO", "BDSUBABATIMENTO", "BDVLRABATNT"},
      {"BDSOMAFRETE", "BDSUBFRETE", "BDVLRFRETE"},
  };
  Currency wValor;
  for (const TParcela& p : cParcelas)
    if (FieldByName(p.Soma).AsBoolean()) wValor += prLinha.FieldByName(p.Coluna).AsCurrency();
  for (const TParcela& p : cParcelas)
    if (FieldByName(p.Sub).AsBoolean()) wValor -= prLinha.FieldByName(p.Coluna).AsCurrency();
  return wValor;
}

bool TOKA_INT_TDIFALIQMGR::UsaICMSOriginal() { return Active() && !IsEmpty() && GetICMSORIGINAL() == 1; }

}  // namespace escrita
