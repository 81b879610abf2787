#include "entries/accounting/uOKA_EMP_TMOVADQUIRENTE.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TOKA_EMP_TMOVADQUIRENTEMGR* TOKA_EMP_TMOVADQUIRENTEMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory) {
  return CriaMgrTabela<TOKA_EMP_TMOVADQUIRENTEMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVADQUIRENTE", prCad, false, false, prMemory ? "BDORDEM" : ""));
}

bool TOKA_EMP_TMOVADQUIRENTEMGR::Inicializa() {
  TOKA_EMP_TMOVADQUIRENTE::Inicializa();
  FBloqClienteInformarChave = true;
  FChaveLanOnline = 0;
  return true;
}

int TOKA_EMP_TMOVADQUIRENTEMGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  if (prQtdChave <= 0) return 0;
  const int wUltima = dmKVTConnection()->GetChaveDoServidor("OKA_EMP_TMOVADQUIRENTE", {"BDCODEMP", "BDCHAVE"},
                                                            {prCodEmp, prChave}, "BDORDEM", prQtdChave);
  return wUltima - prQtdChave + 1;
}

void TOKA_EMP_TMOVADQUIRENTEMGR::CarregaAdquirentes(int prCodEmp, int prChave) {
  TTextoSQL w("select * from OKA_EMP_TMOVADQUIRENTE where BDCODEMP = ");
  w << prCodEmp << " and BDCHAVE = " << prChave << " order by BDORDEM";
  CommandText(w.Texto());
}

std::vector<Currency> GetPartesAdquirentes(Currency prValor, const std::vector<Currency>& prPercentuais) {
  std::vector<Currency> w;
  w.reserve(prPercentuais.size());
  Currency wSoma;
  for (size_t i = 0; i < prPercentuais.size(); ++i) {
    if (i + 1 == prPercentuais.size()) {
      w.push_back(prValor - wSoma);
      break;
    }
    const Currency wParte = prValor * prPercentuais[i] / Currency(100);
    wSoma += wParte;
    w.push_back(wParte);
  }
  return w;
}

TOKA_EMP_TMOVOPIMOB_PROREF_F211MGR* TOKA_EMP_TMOVOPIMOB_PROREF_F211MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                                bool prMemory) {
  // In consultation the rows are held in memory without numbering.
  if (prMemory && !prCad)
    return TDAOFactory::CriaDAO<TOKA_EMP_TMOVOPIMOB_PROREF_F211MGR>(
        prOwner, DataModuleDaTabela("OKA_EMP_TMOVOPIMOB_PROREF_F211", false), "tbOKA_EMP_TMOVOPIMOB_PROREF_F211",
        "OKA_EMP_TMOVOPIMOB_PROREF_F211", 0, tpMemory, "");
  return CriaMgrTabela<TOKA_EMP_TMOVOPIMOB_PROREF_F211MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVOPIMOB_PROREF_F211", prCad, false, false, prMemory ? "BDORDEMPROCREF" : ""));
}

TOKA_EMP_TMOVF200VARUNIIMOBMGR* TOKA_EMP_TMOVF200VARUNIIMOBMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVF200VARUNIIMOBMGR>(prOwner, LigacaoTabela("OKA_EMP_TMOVF200VARUNIIMOB", prCad));
}

}  // namespace escrita
