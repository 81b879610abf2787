// The GIA-ES commands of the command-line host. "apurar gia-es" generates, for each company of Espírito
// Santo and month of the period, the GIA-ES worksheet of one assessment type by the plan of the company's
// ES parameters: one transaction per company and month, so that a failure or Ctrl-C leaves that month
// as it was. "exportar gia-es" writes the DIEF file of each company and month from its worksheet of that
// type into a work folder beside its place; the files take their places together at the end, so that
// Ctrl-C leaves none.

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Comandos.h"
#include "export/estaduais/uExportacao_GIAES_MGR.h"
#include "export/estaduais/uOKA_EMP_TGIAESGERDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace giaes {

// The assessment types, in the order of the screen's selector.
const char* const cTipos[] = {"normal", "fundap", "sem-fundap"};

// The item index of --tipo-apuracao (absent: normal); another text is a usage error.
int TipoApuracao(const TValoresOpcoes& prOpcoes) {
  const auto o = prOpcoes.find("--tipo-apuracao");
  if (o == prOpcoes.end()) return 0;
  const std::string w = LowerCase(Trim(o->second));
  for (int i = 0; i < 3; ++i)
    if (w == cTipos[i]) return i;
  throw EUsoComando("Tipo de apuração \"" + o->second + "\" inválido: use normal, fundap ou sem-fundap.");
}

// The GIA-ES plan of a company's ES parameters (0: none).
int PlanoEmpresa(TConexaoBanco& prCon, int prEmp) {
  TTextoSQL w("select first 1 P.BDCODCONFGIAES from OKA_BASE_TEMPPARESTES P where P.BDCODEMP = ");
  w << prEmp << " and P.BDCODCONFGIAES > 0 order by P.BDREFEMP desc";
  return static_cast<int>(prCon.ValorSQL(w.Texto()).AsInt64Def());
}

int Apurar(const TValoresOpcoes& prOpcoes) {
  const int wTipo = TipoApuracao(prOpcoes);
  const bool wRetificadora = LeSimNao(prOpcoes, "--retificadora", false);
  const bool wEstoque = LeSimNao(prOpcoes, "--estoque", false);
  TApuracaoMeses a;
  a.Titulo = "Apuração da GIA-ES";
  a.Turno = "gia-es";
  a.AnoMinimo = 2000;
  a.Empresa = [](TConexaoBanco& wCon, int wEmp) {
    const std::string wUF = giasp::EstadoEmpresa(wCon, wEmp);
    if (wUF != "ES")
      return "Empresa " + IntToStr(wEmp) + " não é do Espírito Santo (estado \"" + wUF +
             "\"): a GIA-ES é só das empresas do ES; não apurada.";
    if (PlanoEmpresa(wCon, wEmp) <= 0)
      return "Empresa " + IntToStr(wEmp) + " sem plano da GIA-ES nos parâmetros do ES; não apurada.";
    return std::string();
  };
  a.Mes = [&](TConexaoBanco&, TMesApuracao& m) {
    auto* g = TOKA_EMP_TGIAESGERMGR::CreateMgr(m.Dono, true);
    g->SetEmpresas({m.Empresa});
    g->SetRefIni(m.Referencia);
    g->SetRefFim(m.Referencia);
    g->SetPerApu(taMensal);
    g->SetInconsistencia(m.Lista);
    auto* wCaixa = new TCheckBox(m.Dono);
    wCaixa->SetChecked(wRetificadora);
    g->SetRetificadora(wCaixa);
    auto* wTipos = new TComboBox(m.Dono);
    for (const char* t : cTipos) wTipos->AddItem(t, nullptr);
    wTipos->SetItemIndex(wTipo);
    g->setTipoApuracao(wTipos);
    auto* wEstoques = new TCheckBox(m.Dono);
    wEstoques->SetChecked(wEstoque);
    g->SetEstoques(wEstoques);
    g->Execute(m.Dono);
    if (g->GetRollBackExecucao()) {
      for (const std::string& l : m.Lista->LinhasExibicao()) std::cout << l << "\n";
      std::cout << m.Rotulo << ": não apurada: contas da contabilização da GIA-ES não configuradas no plano on-line "
                               "da empresa.\n";
      return TFimMesApuracao::NaoApurado;
    }
    return TFimMesApuracao::Apurado;
  };
  a.Apurado = [wTipo](TConexaoBanco& wCon, const TMesApuracao& m) {
    TTextoSQL c("select (select count(*) from OKA_EMP_TGIAESGERREG R where R.BDCODEMP = G.BDCODEMP and R.BDCODPERIODO "
                "= 7 and R.BDREFERENCIA = G.BDREFERENCIA and R.BDTIPOAPU = G.BDTIPOAPU), (select count(distinct "
                "N.BDPREFIXONAT) from OKA_EMP_TGIAESGERNAT N where N.BDCODEMP = G.BDCODEMP and N.BDCODPERIODO = 7 and "
                "N.BDREFERENCIA = G.BDREFERENCIA and N.BDTIPOAPU = G.BDTIPOAPU) from OKA_EMP_TGIAESGER G where "
                "G.BDCODEMP = ");
    c << m.Empresa << " and G.BDCODPERIODO = 7 and G.BDREFERENCIA = " << m.Referencia << " and G.BDTIPOAPU = " << wTipo;
    const auto r = wCon.ConsultaSQL(c.Texto());
    std::cout << m.Rotulo << ": GIA-ES (" << cTipos[wTipo] << ") apurada, " << (r.empty() ? 0 : r[0][0].AsInt64Def())
              << " valor(es), " << (r.empty() ? 0 : r[0][1].AsInt64Def()) << " CFOP(s)." << std::endl;
  };
  const TContagemApuracao n = ApuraMeses(prOpcoes, a);
  std::cout << "Apuração da GIA-ES: " << n.Feitos << " mês(es) apurado(s)"
            << (n.Falhas ? ", " + IntToStr(n.Falhas) + " não apurado(s)" : std::string())
            << (n.Feitos ? ". Próximo passo: \"escrita exportar gia-es\"." : ".") << "\n";
  return n.Falhas ? cSaidaErro : 0;
}

int Exportar(const TValoresOpcoes& prOpcoes) {
  const int wTipo = TipoApuracao(prOpcoes);
  const bool wRetificadora = LeSimNao(prOpcoes, "--retificadora", false);
  TExportacaoMensal w;
  w.Nome = "GIA-ES";
  w.NomeArquivo = TExportacao_GIAES_MGR::NomeArquivo;
  w.Exporta = [wTipo, wRetificadora](int prEmp, int prRef, const std::string& prPasta,
                                     std::function<bool()> prCancelado) {
    TComponent wRun(nullptr);
    auto* x = TExportacao_GIAES_MGR::CreateMgr(&wRun);
    x->SetCaminho(prPasta);
    x->SetListEmpresasExpBlocoP({IntToStr(prEmp)});
    x->SetReferenciaInicial(prRef);
    x->SetReferenciaFinal(prRef);
    x->SetTipoApuracao(wTipo);
    x->SetRetificadora(wRetificadora);
    x->SetCancelado(std::move(prCancelado));
    x->Exportar();
    return TResultadoMensal{x->Arquivos(), x->Recusas(), {}};
  };
  return ExportaPorEmpresaMes(prOpcoes, w);
}

const char* const cDescricaoTipo = "Tipo de apuração: normal (padrão), fundap ou sem-fundap";

}  // namespace giaes

TComando ComandoApurarGiaEs() {
  return {"gia-es",
          "Apura a GIA-ES de cada empresa do Espírito Santo, mês a mês, pelo plano da GIA-ES dos parâmetros do ES da "
          "empresa",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--tipo-apuracao", giaes::cDescricaoTipo},
           {"--retificadora", "A GIA-ES retifica uma já entregue", false, true},
           {"--estoque", "A GIA-ES declara o estoque (registro N do arquivo)", false, true},
           {"--banco", cDescricaoBanco}},
          giaes::Apurar};
}

TComando ComandoExportarGiaEs() {
  return {"gia-es",
          "Grava o arquivo da GIA-ES (DIEF) de cada empresa e mês apurado (DIEF_n_AAAAMM.TXT)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--tipo-apuracao", giaes::cDescricaoTipo},
           {"--retificadora", "A declaração retifica uma já entregue", false, true},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          giaes::Exportar};
}

}  // namespace escrita::app
