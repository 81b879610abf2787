// The GIA-ES commands of the command-line host (the run of DeclaracoesEstaduais.cpp). "apurar gia-es"
// generates, for each company of Espírito Santo and month of the period, the GIA-ES worksheet of one
// assessment type by the plan of the company's ES parameters. "exportar gia-es" writes the DIEF file of
// each company and month from its worksheet of that type.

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

int Apurar(const TValoresOpcoes& prOpcoes) {
  const int wTipo = TipoApuracao(prOpcoes);
  const bool wEstoque = LeSimNao(prOpcoes, "--estoque", false);
  TApuracaoEstadual a;
  a.Nome = "GIA-ES";
  a.Turno = "gia-es";
  a.UF = "ES";
  a.NomeEstado = "do Espírito Santo";
  a.DoEstado = "do ES";
  a.CampoPlano = "BDCODCONFGIAES";
  // The worksheet of the run's assessment type, declaring the stock or not.
  a.Cria = [wTipo, wEstoque](TComponent* prDono) {
    auto* g = TOKA_EMP_TGIAESGERMGR::CreateMgr(prDono, true);
    auto* wTipos = new TComboBox(prDono);
    for (const char* t : cTipos) wTipos->AddItem(t, nullptr);
    wTipos->SetItemIndex(wTipo);
    g->setTipoApuracao(wTipos);
    auto* wEstoques = new TCheckBox(prDono);
    wEstoques->SetChecked(wEstoque);
    g->SetEstoques(wEstoques);
    return g;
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
  return ApuraPorEmpresaMes(prOpcoes, a);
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
    x->SetTipoApuracao(wTipo);
    x->SetRetificadora(wRetificadora);
    return ExportaMesGIA(*x, prEmp, prRef, prPasta, std::move(prCancelado));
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
