// The opening-stock credit of register F150, its postings and its report.

#include "export/efd_contribuicoes/tables/uOKA_EMP_TCREDESTOQF150DBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"

namespace escrita::contribuicoes {

namespace uOKA_EMP_TCREDESTOQF150DBMGR_ {

std::string MesAno(int prRef) {
  return std::string(prRef % 100 < 10 ? "0" : "") + std::to_string(prRef % 100) + "/" + std::to_string(prRef / 100);
}
int Inteiro(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }
Currency Moeda(const Variant& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

}  // namespace uOKA_EMP_TCREDESTOQF150DBMGR_

using namespace uOKA_EMP_TCREDESTOQF150DBMGR_;

TOKA_EMP_TCREDESTOQF150MGR* TOKA_EMP_TCREDESTOQF150MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TCREDESTOQF150MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCREDESTOQF150", prCad, false, false, "", "tbOKA_EMP_TCREDESTOQF150"));
  w->Criar_Contabilizacao(100);
  return w;
}

int TOKA_EMP_TCREDESTOQF150MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TCREDESTOQF150(prCodEmp, prChave, prQtdChave);
}

bool TOKA_EMP_TCREDESTOQF150MGR::OnLine() {
  if (!TOKA_EMP_TCREDESTOQF150::OnLine()) return false;
  GetInsertsOnline();
  return true;
}

void TOKA_EMP_TCREDESTOQF150MGR::GetInsertsOnline() {
  if (FValidarLancamento) return;
  TContabilizacaoMGR* wContab = GetContabilizacao();
  if (!wContab) return;
  TTextoSQL d(" DELETE FROM TOL_OKA_EMP_TCREDESTOQF150 WHERE bdCODEMP = ");
  d << GetCODEMP() << " AND bdCHAVEF150 = " << GetCHAVE();
  wContab->AddInsert_Adicional(d.Texto());
  Posta(true);
  Posta(false);
}

void TOKA_EMP_TCREDESTOQF150MGR::Posta(bool prPIS) {
  const int wEmp = GetCODEMP(), wChave = GetCHAVE(), wRefIni = GetREFINI();
  const Currency wCredito = prPIS ? GetVL_CRED_PIS() : GetVL_CRED_COF();
  if (wCredito <= Currency() || wRefIni <= 0) return;
  const TTipoIntImp wTipos = TContabilizacaoMGR::LeTipoIntImp(Conexao(), wEmp, wRefIni);
  const int wTipo = prPIS ? wTipos.FTIPOINTPIS : wTipos.FTIPOINTCOFINS;
  if (wTipo != 0 && wTipo != 1) return;
  const std::string wFormula = prPIS ? "CREDESTPISINT" : "CREDESTCOFINT";
  const TDateTime wData = EncodeDate(wRefIni / 100, wRefIni % 100, 1);

  // The row's configuration, then the plan's configuration of the formula for a missing account.
  int wDeb = 0, wCred = 0, wHist = 0, wConfig = 0;
  std::string wClassif;
  TTextoSQL c("select first 1 BDCONTADEBPROV, BDCONTACREDPROV, BDHISTORICOPROV, BDCHAVE, BDCLASSIFBUSCA"
              " from TCONF_CONTAS_ONLINE where BDCODPLANOONLINE = ");
  c << wTipos.FCODPLANOONLINE << " and BDCHAVE = " << (prPIS ? GetCHAVEPLANOONLINEPIS() : GetCHAVEPLANOONLINECOF())
    << " and (BDREFINI is null or BDREFINI <= " << wRefIni << ") and (BDREFFIM is null or BDREFFIM >= " << wRefIni
    << ")";
  for (const auto& l : Conexao().ConsultaSQL(c.Texto())) {
    wDeb = Inteiro(l[0]);
    wCred = Inteiro(l[1]);
    wHist = Inteiro(l[2]);
    wConfig = Inteiro(l[3]);
    wClassif = l[4].AsStringDef();
  }
  if (wDeb <= 0 || wCred <= 0) {
    TTextoSQL f("select first 1 BDCONTADEBPROV, BDCONTACREDPROV, BDHISTORICOPROV, BDCHAVE, BDCLASSIFBUSCA"
                " from TCONF_CONTAS_ONLINE where BDCODPLANOONLINE = ");
    f << wTipos.FCODPLANOONLINE << " and BDCHAVEVINC is null and upper(BDFORMULA) like ";
    f.Literal(wFormula);
    f << " and coalesce(upper(BDATIVA), 'TRUE') <> 'FALSE' and (BDREFINI is null or BDREFINI <= " << wRefIni
      << ") and (BDREFFIM is null or BDREFFIM >= " << wRefIni << ") order by BDCHAVE";
    for (const auto& l : Conexao().ConsultaSQL(f.Texto())) {
      if (wDeb <= 0) wDeb = Inteiro(l[0]);
      if (wCred <= 0) wCred = Inteiro(l[1]);
      if (wHist <= 0) wHist = Inteiro(l[2]);
      if (wConfig <= 0) {
        wConfig = Inteiro(l[3]);
        wClassif = l[4].AsStringDef();
      }
    }
  }
  if (wDeb <= 0 && wCred <= 0) return;

  const auto [wPlanoContas, wPlanoHist] = TContabilizacaoMGR::LePlanosEmpresa(Conexao(), wEmp, wRefIni);
  TLancamentoOnline L;
  L.Empresa = wEmp;
  L.CodPlaPadrao = wPlanoContas;
  L.CodHist = wPlanoHist;
  if (wPlanoHist > 0 && wHist > 0) L.Historico = wHist;
  L.Debito = wDeb;
  L.Credito = wCred;
  L.Data = wData;
  L.Valor = ArredondaKVT(wCredito * Currency(12.0), 2);
  L.Complemento = std::string("Crédito estoque de abertura - ") + (prPIS ? "PIS" : "Cofins") + " ref. " +
                  MesAno(wRefIni) + " a " + MesAno(GetREFFIN()) + ".";
  L.Documento = "F150 " + std::to_string(wChave);
  L.Transacao = "CREDESTOQF150 " + std::to_string(wEmp) + " " + std::to_string(wChave);
  L.Usuario = WP_CODIGOUSUARIO();
  L.ClassifBusca = wClassif;
  L.PlanoOnline = wTipos.FCODPLANOONLINE;
  L.ChaveConfig = wConfig;
  TTextoSQL v("Insert into TOL_OKA_EMP_TCREDESTOQF150 (BDCODEMP,BDCHAVE,BDCHAVEF150,BDFORMULA,BDCODEMPNAB) VALUES (");
  v << wEmp << ",";
  std::string wVinculo = v.Texto() + "<GetChave>";
  TTextoSQL r(",");
  r << wChave << ",";
  r.Literal(wFormula);
  r << "," << wEmp << ")";
  wVinculo += r.Texto();
  GetContabilizacao()->AddLancamento(L, wVinculo);
}

std::vector<TLinhaRelCreditoEstoqueF150> TSQLRelCreditoEstoqueF150::Execute(TConexaoBanco& prConexao) const {
  std::vector<TLinhaRelCreditoEstoqueF150> w;
  std::string wSQL;
  for (int m = FRefIni; FRefIni > 0 && m <= FRefFim; m = m % 100 == 12 ? (m / 100 + 1) * 100 + 1 : m + 1) {
    TTextoSQL s("SELECT F150.BDCODEMP, F150.BDCHAVE, F150.BDREFINI, F150.BDREFFIN, F150.BDNAT_BC_CRED, ");
    s.Literal(MesAno(m));
    s << " BDREFINIFORMAT, " << m
      << " BDREFMES, F150.BDVL_TOT_EST, F150.BDEST_IMP, F150.BDVL_BC_EST, F150.BDVL_BC_MEN_EST, F150.BDCODCSTPIS,"
         " F150.BDALIQ_PIS, F150.BDVL_CRED_PIS, F150.BDCODCSTCOF, F150.BDALIQ_COF, F150.BDVL_CRED_COF"
         " FROM OKA_EMP_TCREDESTOQF150 F150 WHERE ("
      << m << " BETWEEN F150.BDREFINI AND F150.BDREFFIN)";
    if (!FEmpresas.empty()) {
      s << " and F150.BDCODEMP in (";
      for (size_t i = 0; i < FEmpresas.size(); ++i) {
        if (i) s << ", ";
        s << FEmpresas[i];
      }
      s << ")";
    }
    wSQL += (wSQL.empty() ? "" : " UNION ALL ") + s.Texto();
  }
  if (wSQL.empty()) return w;
  // The month in time order (its YYYYMM), not as text.
  for (const auto& l : prConexao.ConsultaSQL("SELECT * FROM (" + wSQL + ") ORDER BY BDCODEMP, BDREFMES, BDCHAVE")) {
    TLinhaRelCreditoEstoqueF150 r;
    r.CodEmp = Inteiro(l[0]);
    r.Chave = Inteiro(l[1]);
    r.RefIni = Inteiro(l[2]);
    r.RefFin = Inteiro(l[3]);
    r.NatBcCred = Inteiro(l[4]);
    r.RefIniFormat = l[5].AsStringDef();
    r.VlTotEst = Moeda(l[7]);
    r.EstImp = Moeda(l[8]);
    r.VlBcEst = Moeda(l[9]);
    r.VlBcMenEst = Moeda(l[10]);
    r.CodCstPis = Inteiro(l[11]);
    r.AliqPis = l[12].IsNull() ? 0.0 : l[12].AsFloat();
    r.VlCredPis = Moeda(l[13]);
    r.CodCstCof = Inteiro(l[14]);
    r.AliqCof = l[15].IsNull() ? 0.0 : l[15].AsFloat();
    r.VlCredCof = Moeda(l[16]);
    w.push_back(std::move(r));
  }
  return w;
}

}  // namespace escrita::contribuicoes
