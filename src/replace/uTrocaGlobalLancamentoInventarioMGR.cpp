// The global replace of inventory rows: the stored run's script and the batch's rows.

#include "replace/uTrocaGlobalLancamentoInventarioMGR.h"

#include <memory>

#include "platform/enlace/servidor/LogEvent.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uTrocaGlobalLancamentoInventarioMGR_ {

int CodigoInventario(const std::string& prTexto) {
  const std::string d = SoNumeros(Trim(prTexto));
  return d.empty() ? 0 : static_cast<int>(std::stoll(d.substr(0, 9)));
}

int InteiroInventario(TDAOFactory& prDAO, const char* prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

// The stored condition of a pair's de: the column holds de, or, with 0, is null.
std::string CondDeInventario(const std::string& prColuna, int prDe) {
  return prDe != 0 ? "(" + prColuna + " = " + std::to_string(prDe) + ")" : "(" + prColuna + " is null)";
}

std::string NumeroBanco(const Currency& prValor) { return prValor.ToString('.'); }

}  // namespace uTrocaGlobalLancamentoInventarioMGR_

using namespace uTrocaGlobalLancamentoInventarioMGR_;

bool TTrocaGlobalLancamentoInventarioMGR::EmSessao() const {
  return FDaoMovimento && FDaoMovimento->GetHugeFileForTpIntegracao() && FDaoMovimento->GetSessaoImp() > 0;
}

std::string TTrocaGlobalLancamentoInventarioMGR::GetTabelaMovimento() const {
  return EmSessao() ? std::string("TMP_OKA_EMP_TMOVINV_TEMP") : std::string("OKA_EMP_TMOVINV");
}

std::string TTrocaGlobalLancamentoInventarioMGR::GetCampoConta() const {
  switch (FTipoConta) {
    case TContaInventarioTroca::PlanoEmpresa: return "BDCODTPLA";
    case TContaInventarioTroca::Referencial: return "BDCODTPLAREF";
    default: return "BDCODCTA";
  }
}

std::string TTrocaGlobalLancamentoInventarioMGR::GetCampoPlano() const {
  switch (FTipoConta) {
    case TContaInventarioTroca::PlanoEmpresa: return "BDCODPLAPADRAO";
    case TContaInventarioTroca::Referencial: return "BDCODPLAPADRAOREF";
    default: return {};
  }
}

int TTrocaGlobalLancamentoInventarioMGR::Plano() {
  if (FPlano >= 0) return FPlano;
  // The company's chart (or referential chart) at the last reference of the filter.
  const int wRef = FREFINVFIN > 0 ? FREFINVFIN : (FREFINVINI > 0 ? FREFINVINI : 999912);
  const auto r = TConexaoBanco::Atual().ConsultaSQL(
      "select first 1 " + GetCampoPlano() + " from TEMPRESAS_REF where BDCODEMP = " + std::to_string(FEmpresa) +
      " and BDREFEMP <= " + std::to_string(wRef) + " order by BDREFEMP desc");
  FPlano = r.empty() || r[0][0].IsNull() ? 0 : static_cast<int>(r[0][0].AsInt64Def());
  return FPlano;
}

std::string TTrocaGlobalLancamentoInventarioMGR::GetWhere() {
  std::vector<std::string> t;
  if (FEmpresa > 0) t.push_back("BDCODEMP = " + std::to_string(FEmpresa));
  if (EmSessao()) t.push_back("BDSESSAO = " + std::to_string(FDaoMovimento->GetSessaoImp()));
  if (FChaveInicial > 0 && FChaveFinal > 0)
    t.push_back("(bdchave >= " + std::to_string(FChaveInicial) + " AND bdchave <= " + std::to_string(FChaveFinal) + ")");
  else if (FChaveInicial > 0 || FChaveFinal > 0)
    t.push_back("bdchave = " + std::to_string(FChaveInicial > 0 ? FChaveInicial : FChaveFinal));
  if (FCODPROD > 0) t.push_back("bdcodprod = " + std::to_string(FCODPROD));
  if (FREFINVINI > 0) t.push_back("bdrefinv >= " + std::to_string(FREFINVINI));
  if (FREFINVFIN > 0) t.push_back("bdrefinv <= " + std::to_string(FREFINVFIN));
  if (FCODPOSSE > 0) t.push_back("bdcodposse = " + std::to_string(FCODPOSSE));
  if (FCODTER > 0) t.push_back("bdcodter = " + std::to_string(FCODTER));
  if (FCODCTA > 0) {
    t.push_back(GetCampoConta() + " = " + std::to_string(FCODCTA));
    if (!GetCampoPlano().empty()) t.push_back(GetCampoPlano() + " = " + std::to_string(Plano()));
  }
  const Currency z;
  if (FVlrIgual > z)
    t.push_back("bdvlrunitinv = " + NumeroBanco(FVlrIgual));
  else if (FVlrMaior > z && FVlrMenor > z)
    t.push_back("(bdvlrunitinv >= " + NumeroBanco(FVlrMaior) + " AND bdvlrunitinv <= " + NumeroBanco(FVlrMenor) + ")");
  else if (FVlrMaior > z)
    t.push_back("bdvlrunitinv > " + NumeroBanco(FVlrMaior));
  else if (FVlrMenor > z)
    t.push_back("bdvlrunitinv < " + NumeroBanco(FVlrMenor));
  if (FCODSTATUSLAN >= 0) t.push_back("bdcodstatuslan = " + std::to_string(FCODSTATUSLAN));
  if (FCODTIPOSER > 0)
    t.push_back("(BDCODPROD in (select bdcodprod from TCADPRO_VINC where bdcodemp = " + std::to_string(FEmpresa) +
                " and BDCODTIPOSER = " + std::to_string(FCODTIPOSER) +
                (FCODPROD > 0 ? " and (BDCODPROD = " + std::to_string(FCODPROD) + ")" : std::string()) + "))");
  std::string w;
  for (const auto& x : t) w += (w.empty() ? "" : " AND ") + x;
  return w;
}

void TTrocaGlobalLancamentoInventarioMGR::AddScriptUpdate() {
  const std::string wTabela = GetTabelaMovimento();
  const std::string w = GetWhere();
  FScriptUpdate.push_back("update " + wTabela + " set BDCODTIPO = 131 where " + w);
  auto wPar = [&](const std::string& prColuna, const TParTroca& prPar, const std::string& prPlano) {
    const int d = CodigoInventario(prPar.De), p = CodigoInventario(prPar.Para);
    if (d == p) return;
    FScriptUpdate.push_back("UPDATE " + wTabela + " set " + prColuna + " = " + (p == 0 ? std::string("NULL") : std::to_string(p)) +
                            prPlano + " where " + w + " AND " + CondDeInventario(prColuna, d));
  };
  wPar("BDCODCSTICMS", FCSTICMS, std::string());
  wPar("BDCODPOSSE", FPosse, std::string());
  wPar(GetCampoConta(), FConta,
       GetCampoPlano().empty() ? std::string() : ", " + GetCampoPlano() + " = " + std::to_string(Plano()));
  wPar("BDCODTER", FParticipante, std::string());
}

bool TTrocaGlobalLancamentoInventarioMGR::GetCondicoesSQLCabecalhoDao(TDAOFactory& m) const {
  auto i = [&](const char* c) { return InteiroInventario(m, c); };
  if (FEmpresa > 0 && i("BDCODEMP") != FEmpresa) return false;
  if (FChaveInicial > 0 && i("BDCHAVE") < FChaveInicial) return false;
  if (FChaveFinal > 0 && i("BDCHAVE") > FChaveFinal) return false;
  if (FCODPROD > 0 && i("BDCODPROD") != FCODPROD) return false;
  if (FREFINVINI > 0 && i("BDREFINV") < FREFINVINI) return false;
  if (FREFINVFIN > 0 && i("BDREFINV") > FREFINVFIN) return false;
  if (FCODPOSSE > 0 && i("BDCODPOSSE") != FCODPOSSE) return false;
  if (FCODTER > 0 && i("BDCODTER") != FCODTER) return false;
  if (FCODCTA > 0 && i(GetCampoConta().c_str()) != FCODCTA) return false;
  TField* v = m.FindField("BDVLRUNITINV");
  const Currency wValor = v && !v->IsNull() ? Currency(v->AsFloat()) : Currency();
  const Currency z;
  if (FVlrIgual > z && !(wValor == FVlrIgual)) return false;
  if (FVlrMenor > z && wValor > FVlrMenor) return false;
  if (FVlrMaior > z && wValor < FVlrMaior) return false;
  if (FCODSTATUSLAN > 0 && i("BDCODSTATUSLAN") != FCODSTATUSLAN) return false;
  if (FCODTIPOSER > 0 && i("BDTIPOSER") != FCODTIPOSER) return false;
  return true;
}

void TTrocaGlobalLancamentoInventarioMGR::AplicaTrocaDao(TDAOFactory& m) {
  m.FN("BDCODTIPO").SetAsInteger(131);
  auto wTroca = [&](const char* prColuna, const TParTroca& prPar, bool prTodosComDeZero) {
    const int d = CodigoInventario(prPar.De), p = CodigoInventario(prPar.Para);
    if (d == p) return false;
    if (!(prTodosComDeZero && d == 0) && InteiroInventario(m, prColuna) != d) return false;
    if (p == 0)
      m.FN(prColuna).Clear();
    else
      m.FN(prColuna).SetAsInteger(p);
    return true;
  };
  wTroca("BDCODCSTICMS", FCSTICMS, false);
  wTroca("BDCODPOSSE", FPosse, false);
  if (wTroca(GetCampoConta().c_str(), FConta, false) && !GetCampoPlano().empty())
    m.FN(GetCampoPlano().c_str()).SetAsInteger(Plano());
  wTroca("BDCODTER", FParticipante, true);
}

void TTrocaGlobalLancamentoInventarioMGR::GravaLog() {
  std::vector<std::string> w{"Ações(De/Para)"};
  for (const auto& [wNome, wPar] : {std::pair<const char*, const TParTroca*>{"CST ICMS", &FCSTICMS},
                                    {"Posse", &FPosse}, {"Conta", &FConta}, {"Participante", &FParticipante}})
    if (CodigoInventario(wPar->De) != CodigoInventario(wPar->Para))
      w.push_back(std::string(wNome) + ": " + Trim(wPar->De) + " -> " + Trim(wPar->Para));
  TLogEvent::GravaLogProcesso(TConexaoBanco::Atual(), FEmpresa, "Troca global de inventário", w);
}

bool TTrocaGlobalLancamentoInventarioMGR::Execute() {
  FScriptUpdate.clear();
  FMensagem.clear();
  FQtdTrocados = 0;
  FPlano = -1;
  if (FEmpresa <= 0) throw Exception("Empresa não informada para a troca global de inventário.");
  if ((FConta.Pedido() || FCODCTA > 0) && !GetCampoPlano().empty() && Plano() <= 0) {
    FMensagem = "Troca global recusada: a empresa não tem plano de contas; informe-o no cadastro da empresa.";
    return false;
  }
  TComponent wDono(nullptr);
  TSQLMGR* q = TSQLMGR::CreateMgr(&wDono);
  if (FTipoEntradaDados == tetMovimento || EmSessao()) {
    const std::string w = GetWhere();
    FScriptUpdate.push_back("delete from TMP_OKA_EMP_TMOVTROCA");
    FScriptUpdate.push_back("insert into TMP_OKA_EMP_TMOVTROCA (BDCODEMP, BDCHAVE) select BDCODEMP, BDCHAVE from " +
                            GetTabelaMovimento() + " where " + w);
    AddScriptUpdate();
    FScriptUpdate.push_back("COMMIT WORK;");
    const std::string wErro = q->Executa_Script(FScriptUpdate);
    if (!wErro.empty()) {
      FMensagem = "Erro ao executar troca!\rErro: " + wErro;
      return false;
    }
    const auto r = TConexaoBanco::Atual().ConsultaSQL("select count(*) from TMP_OKA_EMP_TMOVTROCA");
    FQtdTrocados = r.empty() ? 0 : static_cast<int>(r[0][0].AsInt64Def());
  } else {
    if (!FDaoMovimento) throw Exception("Troca global de inventário sem as linhas da importação.");
    for (FDaoMovimento->First(); !FDaoMovimento->Eof(); FDaoMovimento->Next()) {
      if (!GetCondicoesSQLCabecalhoDao(*FDaoMovimento)) continue;
      FDaoMovimento->Edit();
      AplicaTrocaDao(*FDaoMovimento);
      FDaoMovimento->Post();
      ++FQtdTrocados;
    }
  }
  GravaLog();
  FMensagem = "Troca realizada com sucesso!";
  return true;
}

}  // namespace escrita
