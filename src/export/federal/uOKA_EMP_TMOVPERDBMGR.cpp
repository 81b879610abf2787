#include "export/federal/uOKA_EMP_TMOVPERDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

namespace uOKA_EMP_TMOVPERDBMGR_ {

// A.BDCOLUNA, the alias checked as a name.
TTextoSQL Coluna(const std::string& prAlias, const char* prColuna) {
  TTextoSQL w;
  w.Identificador(prAlias + "." + prColuna);
  return w;
}

TTextoSQL Retificado(const std::string& prAlias) {
  TTextoSQL w("exists (select 1 from OKA_EMP_TMOVPER RET where RET.BDCODEMP = ");
  w << Coluna(prAlias, "BDCODEMP") << " and RET.BDCHAVERETIFICADO = " << Coluna(prAlias, "BDCHAVE")
    << " and RET.BDCHAVE <> " << Coluna(prAlias, "BDCHAVE") << ")";
  return w;
}

// The sum of the request's compensations (only those not cancelled with prSoValidas), 0 when none.
TTextoSQL Compensado(const std::string& prAlias, bool prSoValidas) {
  TTextoSQL w("coalesce((select sum(DC.BDVALOR) from OKA_EMP_TMOVDCOMP DC where DC.BDCODEMP = ");
  w << Coluna(prAlias, "BDCODEMP") << " and DC.BDCHAVE = " << Coluna(prAlias, "BDCHAVE");
  if (prSoValidas) w << " and coalesce(DC.BDCANCELADA, 'FALSE') <> 'TRUE'";
  w << "), 0)";
  return w;
}

}  // namespace uOKA_EMP_TMOVPERDBMGR_

using namespace uOKA_EMP_TMOVPERDBMGR_;

TTextoSQL SQLSituacaoPER(const std::string& prAlias) {
  TTextoSQL w("cast(case when ");
  w << Coluna(prAlias, "BDCANCELADA") << " = 'TRUE' then cast('Cancelada' as varchar(20)) when " << Coluna(prAlias, "BDRECUSADA")
    << " = 'TRUE' then cast('Recusada' as varchar(20)) when " << Coluna(prAlias, "BDBANCARIA") << " = 'TRUE' then cast('Recebida' as varchar(20)) when "
    << Retificado(prAlias) << " then cast('Retificada' as varchar(20)) else cast('Aceita pela RFB' as varchar(20)) end as varchar(20))";
  return w;
}

TTextoSQL SQLSaldoPER(const std::string& prAlias) {
  TTextoSQL w("cast(case when ");
  w << Coluna(prAlias, "BDCANCELADA") << " = 'TRUE' or " << Coluna(prAlias, "BDRECUSADA") << " = 'TRUE' or "
    << Coluna(prAlias, "BDBANCARIA") << " = 'TRUE' or " << Retificado(prAlias) << " then 0 else coalesce("
    << Coluna(prAlias, "BDVALOR") << ", 0) - " << Compensado(prAlias, true) << " end as numeric(18, 4))";
  return w;
}

TOKA_EMP_TMOVPERMGR* TOKA_EMP_TMOVPERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVPERMGR>(prOwner,
                                            LigacaoTabela("OKA_EMP_TMOVPER", prCad, false, false, "", "tbOKA_EMP_TMOVPER"));
}

int TOKA_EMP_TMOVPERMGR::GetChaveServidor(int prCodEmp, int prChave, int prQtd) {
  auto w = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(nullptr);
  // The server answers the highest key of the block.
  return w->GetChave_OKA_EMP_TMOVPER(prCodEmp, prChave, prQtd) - prQtd + 1;
}

void TOKA_EMP_TMOVPERMGR::SelectConsulta(int prCodEmp, int prChave) {
  TTextoSQL w("select * from OKA_EMP_TMOVPER where BDCODEMP = ");
  w << prCodEmp << " and BDCHAVE = " << prChave;
  CommandText(w.Texto());
}

int ChaveReciboPER(TConexaoBanco& prConexao, int prCodEmp, const std::string& prRecibo) {
  TTextoSQL w("select first 1 BDCHAVE from OKA_EMP_TMOVPER where BDCODEMP = ");
  w << prCodEmp << " and BDRECIBO = ";
  w.Literal(prRecibo) << " order by BDCHAVE";
  return static_cast<int>(prConexao.ValorSQL(w.Texto()).AsInt64Def());
}

int TOKA_EMP_TMOVPERMGR::GetChaveRecibo(int prCodEmp, const std::string& prRecibo) {
  return ChaveReciboPER(Conexao(), prCodEmp, prRecibo);
}

bool TOKA_EMP_TMOVPERMGR::PodeExcluirLancamento(int prCodEmp, int prChave) {
  TSQLMGR* q = getSQLMgr_do_Pool();
  int wQtd = 0;
  try {
    TTextoSQL w("select count(*) as BDQTD from OKA_EMP_TMOVDCOMP where BDCODEMP = ");
    w << prCodEmp << " and BDCHAVE = " << prChave;
    q->CommandText(w.Texto(), eaOpen);
    wQtd = q->FieldByName("BDQTD").AsInteger();
  } catch (...) {
    devolveSQLMgr_Pool(q);
    throw;
  }
  devolveSQLMgr_Pool(q);
  if (wQtd == 0) return true;
  MessageDlgKVT("Lançamento de valores de crédito ^PER com ^DComp vinculada, não pode ser excluído!", mtWarning, {mbOK},
                0);
  return false;
}

void TOKA_EMP_TMOVPERMGR::GetConsulta(const TTextoSQL& prCondicao) {
  TTextoSQL w("select M.*, cast(M.BDCODTPDOC || ' - ' || coalesce(T.BDDESCRICAO, '') as varchar(220)) as BDCODTPDOCDESC,"
              " cast(M.BDCODORICRED || ' - ' || coalesce(O.BDDESCRICAO, '') as varchar(220)) as BDCODORICREDDESC,"
              " B.BDNOMBAN from OKA_EMP_TMOVPER M"
              " left join OKA_BASE_TPERTPDOC T on (T.BDCODTPDOC = M.BDCODTPDOC)"
              " left join OKA_BASE_TPERORICRED O on (O.BDCODORICRED = M.BDCODORICRED)"
              " left join TBANCOS B on (B.BDCODBAN = M.BDCODBAN)");
  if (!prCondicao.Vazio()) w << " where " << prCondicao;
  CommandText(w.Texto(), eaOpen);
}

void TOKA_EMP_TMOVPERMGR::GetConsultaPainel(int prCodEmp, int prReferencia, bool prUltimos5Anos,
                                            bool prSomenteComSaldo) {
  TTextoSQL w("select M.BDCODEMP, M.BDCHAVE, M.BDTPPEDIDO, M.BDCANCELADA, M.BDRECIBOCANC, M.BDDTCANC, M.BDREFLAN,"
              " M.BDREFORIG, M.BDDTTRANSMITIDO, M.BDRECIBO, M.BDVALOR, M.BDBANCARIA,"
              " cast(M.BDCODTPDOC || ' - ' || coalesce(T.BDDESCRICAO, '') as varchar(220)) as BDCODTPDOC,"
              " cast(M.BDCODORICRED || ' - ' || coalesce(O.BDDESCRICAO, '') as varchar(220)) as BDCODORICRED, ");
  w << SQLSaldoPER("M") << " as BDSALDO, " << SQLSituacaoPER("M")
    << " as BDSITUACAO from OKA_EMP_TMOVPER M"
       " left join OKA_BASE_TPERTPDOC T on (T.BDCODTPDOC = M.BDCODTPDOC)"
       " left join OKA_BASE_TPERORICRED O on (O.BDCODORICRED = M.BDCODORICRED)"
    << GetWhereFiltros("M", prCodEmp, prUltimos5Anos, prSomenteComSaldo, prReferencia)
    << " order by M.BDREFLAN, M.BDCHAVE";
  CommandText(w.Texto(), eaOpen);
}

TTextoSQL TOKA_EMP_TMOVPERMGR::GetWhereFiltros(const std::string& prAlias, int prCodEmp, bool prUltimos5Anos,
                                               bool prSomenteComSaldo, int prReferencia) {
  TTextoSQL w(" where ");
  w << Coluna(prAlias, "BDCODEMP") << " = " << prCodEmp;
  if (prReferencia > 0) {
    if (prReferencia % 100 != 0)
      w << " and " << Coluna(prAlias, "BDREFLAN") << " = " << prReferencia;
    else
      w << " and " << Coluna(prAlias, "BDREFLAN") << " between " << prReferencia + 1 << " and " << prReferencia + 12;
  }
  if (prSomenteComSaldo)
    w << " and coalesce(" << Coluna(prAlias, "BDVALOR") << ", 0) - " << Compensado(prAlias, false) << " > 0";
  if (prUltimos5Anos) w << " and " << Coluna(prAlias, "BDREFLAN") << " >= " << GetDecMesRef(GetRefMicro(), 60);
  return w;
}

TTextoSQL TOKA_EMP_TMOVPERMGR::GetFiltroLancamentosInvalidos(const std::string& prAlias) {
  TTextoSQL w("coalesce(");
  w << Coluna(prAlias, "BDCANCELADA") << ", 'FALSE') <> 'TRUE' and coalesce(" << Coluna(prAlias, "BDRECUSADA")
    << ", 'FALSE') <> 'TRUE' and not " << Retificado(prAlias);
  return w;
}

}  // namespace escrita
