#include "core/uOKA_BASE_TTABAJUICMSDBMGR.h"

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DescricaoTabelaHugeFile.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

int GetParseToIntReferencia(TDateTime prData) {
  if (prData.IsEmpty()) return 0;
  int a, m, d;
  DecodeDate(prData, a, m, d);
  return a * 100 + m;
}

bool CodigoAjusteValidoNaReferencia(TDateTime prDataIni, TDateTime prDataFim, int prReferencia) {
  const int wIni = GetParseToIntReferencia(prDataIni);
  const int wFim = GetParseToIntReferencia(prDataFim);
  return (wIni == 0 || wIni <= prReferencia) && (wFim == 0 || prReferencia <= wFim);
}

bool GetCodigoAjusteValidoTabela(TDAOFactory& prDAO, const char* prTabela, const char* prCampoChave, int prCodigo,
                                 int prReferencia) {
  TSQLMGR* wSQL = getSQLMgr_do_Pool();
  bool wValido = false;
  try {
    wSQL->SetConexao(&prDAO.Conexao());
    TTextoSQL w("select * from ");
    w.Identificador(prTabela) << " where ";
    w.Identificador(prCampoChave) << " = " << prCodigo;
    wSQL->CommandText(w.Texto());
    if (!wSQL->IsEmpty())
      wValido = CodigoAjusteValidoNaReferencia(wSQL->FN("BDDATAINI").AsDateTime(), wSQL->FN("BDDATAFIM").AsDateTime(),
                                               prReferencia);
  } catch (...) {
    devolveSQLMgr_Pool(wSQL);
    throw;
  }
  devolveSQLMgr_Pool(wSQL);
  if (!wValido) DlgInfOk("Código de ajuste não é válido para esta referência!");
  return wValido;
}

TOKA_BASE_TTABAJUICMSMGR* TOKA_BASE_TTABAJUICMSMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABAJUICMSMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABAJUICMS", prCad, false, false, "", "TBOKA_BASE_TTABAJUICMS"));
}

bool TOKA_BASE_TTABAJUICMSMGR::Inicializa() {
  TOKA_BASE_TTABAJUICMS::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_BASE_TTABAJUICMSMGR::EstadoConsulta(int prCODEMP, bool prCosultaEstado, int prCODUF) {
  if (!prCosultaEstado) return prCODUF;
  TTextoSQL w("select bdCODUF from SP_CONSULTAEMPRESAS(");
  w << GetRefMicro() << "," << prCODEMP << "," << "NULL)";
  Variant v = Conexao().ValorSQL(w.Texto());
  return VarIsNull(v) ? 0 : v.AsInteger();
}

namespace {

TTextoSQL AjuIcmsSelect() {
  return TTextoSQL(
      "select t.bdcoduf, uf.bdsiglauf, t.bdcodajupad, t.bdcodajuicms, t.bddataini, bddatafim, t.bddescaju "
      "from OKA_BASE_TTABAJUICMS t left outer join TUF uf on uf.bdcoduf = t.bdcoduf ");
}

}  // namespace

void TOKA_BASE_TTABAJUICMSMGR::GetConsulta(int prCODEMP, bool prCosultaEstado, int prCODUF) {
  const int wUF = EstadoConsulta(prCODEMP, prCosultaEstado, prCODUF);
  TTextoSQL w = AjuIcmsSelect();
  if (wUF != 0) w << "where t.BDCODUF = " << wUF << " ";
  w << "order by t.bdcoduf, t.bdcodajupad, t.bdcodajuicms  ";
  CommandText(w.Texto());
  if (wUF != 0 && IsEmpty()) {
    TTextoSQL wComuns = AjuIcmsSelect();
    wComuns << "where t.BDCODUF is null " << "order by t.bdcoduf, t.bdcodajupad, t.bdcodajuicms  ";
    CommandText(wComuns.Texto());
  }
}

void TOKA_BASE_TTABAJUICMSMGR::GetConsultaAjusteVal1200(int prCODEMP, bool prCosultaEstado, int prCODUF) {
  const int wUF = EstadoConsulta(prCODEMP, prCosultaEstado, prCODUF);
  TTextoSQL w = AjuIcmsSelect();
  if (wUF != 0) w << "where t.BDCODUF = " << wUF << " " << " And SUBSTRING(BDCODAJUPAD from 4 FOR 1) = '9' ";
  w << "order by t.bdcoduf, t.bdcodajupad, t.bdcodajuicms  ";
  CommandText(w.Texto());
}

bool TOKA_BASE_TTABAJUICMSMGR::GetCodigoAjusteValido(int prCodigoAjuste, int prReferencia) {
  return GetCodigoAjusteValidoTabela(*this, "OKA_BASE_TTABAJUICMS", "BDCODAJUICMS", prCodigoAjuste, prReferencia);
}

void TOKA_BASE_TTABAJUICMSMGR::SetDescricoesTTABAJUICMS_HugeFile(TDAOFactory* prDAO, const std::vector<std::string>& prFieldsAtu) {
  SetDescricaoTabelaHugeFile("OKA_BASE_TTABAJUICMS", "BDCODAJUICMS", prDAO, prFieldsAtu);
}

}  // namespace escrita
