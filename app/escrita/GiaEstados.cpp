// The GIA-PR and GIA-RO commands of the command-line host. "apurar gia-pr|gia-ro" generates, for each
// company of the state and month of the period, the state's GIA worksheet of the plan of the company's
// state parameters: one transaction per company and month, so that a failure or Ctrl-C leaves that month
// as it was. "exportar gia-pr|gia-ro" writes the state's file of each company and month from its
// worksheet into a work folder beside its place; the files take their places together at the end, so
// that Ctrl-C leaves none.

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Comandos.h"
#include "export/estaduais/uExportacao_GIAPR_MGR.h"
#include "export/estaduais/uExportacao_GIARO_MGR.h"
#include "export/estaduais/uOKA_EMP_TGIAPRGERDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIAROGERDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace giaestado {

// A state's GIA as its commands name it: the state's abbreviation, its name with the preposition
// ("do Paraná"), the abbreviation with it ("do PR"), the worksheet and the file of a company and month.
struct TGiaEstado {
  std::string UF, DoEstado, DaSigla;
  std::function<TGIAGERADA_ESTADOMGR*(TComponent*)> Planilha;
  std::function<std::string(int, int)> NomeArquivo;
  std::function<TResultadoMensal(int, int, const std::string&, std::function<bool()>)> Arquivo;
  std::string Nome() const { return "GIA-" + UF; }
  std::string Turno() const { return "gia-" + LowerCase(UF); }
};

// The plan of a company's state parameters (0: none).
int PlanoEmpresa(TConexaoBanco& prCon, const std::string& prUF, int prEmp) {
  TTextoSQL w("select first 1 P.");
  w.Identificador("BDCODCONFGIA" + prUF) << " from ";
  w.Identificador("OKA_BASE_TEMPPAREST" + prUF) << " P where P.BDCODEMP = " << prEmp << " and P.";
  w.Identificador("BDCODCONFGIA" + prUF) << " > 0 order by P.BDREFEMP desc";
  return static_cast<int>(prCon.ValorSQL(w.Texto()).AsInt64Def());
}

int Apurar(const TValoresOpcoes& prOpcoes, const TGiaEstado& prGia) {
  const bool wRetificadora = LeSimNao(prOpcoes, "--retificadora", false);
  TApuracaoMeses a;
  a.Titulo = "Apuração da " + prGia.Nome();
  a.Turno = prGia.Turno();
  a.AnoMinimo = 2000;
  a.Empresa = [&](TConexaoBanco& wCon, int wEmp) {
    const std::string wUF = giasp::EstadoEmpresa(wCon, wEmp);
    if (wUF != prGia.UF)
      return "Empresa " + IntToStr(wEmp) + " não é " + prGia.DoEstado + " (estado \"" + wUF + "\"): a " + prGia.Nome() +
             " é só das empresas " + prGia.DaSigla + "; não apurada.";
    if (PlanoEmpresa(wCon, prGia.UF, wEmp) <= 0)
      return "Empresa " + IntToStr(wEmp) + " sem plano da " + prGia.Nome() + " nos parâmetros " + prGia.DaSigla +
             "; não apurada.";
    return std::string();
  };
  a.Mes = [&](TConexaoBanco&, TMesApuracao& m) {
    TGIAGERADA_ESTADOMGR* g = prGia.Planilha(m.Dono);
    g->SetEmpresas({m.Empresa});
    g->SetRefIni(m.Referencia);
    g->SetRefFim(m.Referencia);
    g->SetPerApu(taMensal);
    g->SetInconsistencia(m.Lista);
    auto* wCaixa = new TCheckBox(m.Dono);
    wCaixa->SetChecked(wRetificadora);
    g->SetRetificadora(wCaixa);
    g->Execute(m.Dono);
    if (g->GetRollBackExecucao()) {
      for (const std::string& l : m.Lista->LinhasExibicao()) std::cout << l << "\n";
      std::cout << m.Rotulo << ": não apurada: contas da contabilização da " << prGia.Nome()
                << " não configuradas no plano on-line da empresa.\n";
      return TFimMesApuracao::NaoApurado;
    }
    return TFimMesApuracao::Apurado;
  };
  a.Apurado = [&](TConexaoBanco& wCon, const TMesApuracao& m) {
    TTextoSQL c("select (select count(*) from ");
    c.Identificador("OKA_EMP_TGIA" + prGia.UF + "GERREG")
        << " R where R.BDCODEMP = G.BDCODEMP and R.BDCODPERIODO = 7 and R.BDREFERENCIA = G.BDREFERENCIA), (select "
           "count(distinct N.BDPREFIXONAT) from ";
    c.Identificador("OKA_EMP_TGIA" + prGia.UF + "GERNAT")
        << " N where N.BDCODEMP = G.BDCODEMP and N.BDCODPERIODO = 7 and N.BDREFERENCIA = G.BDREFERENCIA) from ";
    c.Identificador("OKA_EMP_TGIA" + prGia.UF + "GER")
        << " G where G.BDCODEMP = " << m.Empresa << " and G.BDCODPERIODO = 7 and G.BDREFERENCIA = " << m.Referencia;
    const auto r = wCon.ConsultaSQL(c.Texto());
    std::cout << m.Rotulo << ": " << prGia.Nome() << " apurada, " << (r.empty() ? 0 : r[0][0].AsInt64Def())
              << " valor(es), " << (r.empty() ? 0 : r[0][1].AsInt64Def()) << " CFOP(s)." << std::endl;
  };
  const TContagemApuracao n = ApuraMeses(prOpcoes, a);
  std::cout << "Apuração da " << prGia.Nome() << ": " << n.Feitos << " mês(es) apurado(s)"
            << (n.Falhas ? ", " + IntToStr(n.Falhas) + " não apurado(s)" : std::string())
            << (n.Feitos ? ". Próximo passo: \"escrita exportar " + prGia.Turno() + "\"." : std::string(".")) << "\n";
  return n.Falhas ? cSaidaErro : 0;
}

int Exportar(const TValoresOpcoes& prOpcoes, const TGiaEstado& prGia) {
  TExportacaoMensal w;
  w.Nome = prGia.Nome();
  w.NomeArquivo = prGia.NomeArquivo;
  w.Exporta = prGia.Arquivo;
  return ExportaPorEmpresaMes(prOpcoes, w);
}

// The file of one company and month by the state's writer.
template <class TExportador>
TResultadoMensal ArquivoMensal(int prEmp, int prRef, const std::string& prPasta, std::function<bool()> prCancelado) {
  TComponent wRun(nullptr);
  auto* x = TExportador::CreateMgr(&wRun);
  x->SetCaminho(prPasta);
  x->SetListEmpresasExpBlocoP({IntToStr(prEmp)});
  x->SetReferenciaInicial(prRef);
  x->SetReferenciaFinal(prRef);
  x->SetCancelado(std::move(prCancelado));
  x->Exportar();
  return TResultadoMensal{x->Arquivos(), x->Recusas(), {}};
}

const TGiaEstado& GiaPr() {
  static const TGiaEstado w{"PR", "do Paraná", "do PR",
                            [](TComponent* d) { return TOKA_EMP_TGIAPRGERMGR::CreateMgr(d, true); },
                            TExportacao_GIAPR_MGR::NomeArquivo, ArquivoMensal<TExportacao_GIAPR_MGR>};
  return w;
}

const TGiaEstado& GiaRo() {
  static const TGiaEstado w{"RO", "de Rondônia", "de RO",
                            [](TComponent* d) { return TOKA_EMP_TGIAROGERMGR::CreateMgr(d, true); },
                            TExportacao_GIARO_MGR::NomeArquivo, ArquivoMensal<TExportacao_GIARO_MGR>};
  return w;
}

TComando ComandoApurar(const TGiaEstado& prGia, const std::string& prDescricao) {
  return {prGia.Turno(),
          prDescricao,
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--retificadora", "A " + prGia.Nome() + " retifica uma já entregue", false, true},
           {"--banco", cDescricaoBanco}},
          [&prGia](const TValoresOpcoes& o) { return Apurar(o, prGia); }};
}

TComando ComandoExportar(const TGiaEstado& prGia, const std::string& prDescricao) {
  return {prGia.Turno(),
          prDescricao,
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          [&prGia](const TValoresOpcoes& o) { return Exportar(o, prGia); }};
}

}  // namespace giaestado

TComando ComandoApurarGiaPr() {
  return giaestado::ComandoApurar(
      giaestado::GiaPr(),
      "Apura a GIA-PR de cada empresa do Paraná, mês a mês, pelo plano da GIA-PR dos parâmetros do PR da empresa");
}

TComando ComandoExportarGiaPr() {
  return giaestado::ComandoExportar(giaestado::GiaPr(),
                                    "Grava o arquivo da GIA-PR de cada empresa e mês apurado (GIAPR_nnnnnn_AAAAMM.txt)");
}

TComando ComandoApurarGiaRo() {
  return giaestado::ComandoApurar(
      giaestado::GiaRo(),
      "Apura a GIA-RO de cada empresa de Rondônia, mês a mês, pelo plano da GIA-RO dos parâmetros de RO da empresa");
}

TComando ComandoExportarGiaRo() {
  return giaestado::ComandoExportar(giaestado::GiaRo(),
                                    "Grava o arquivo da GIA-RO de cada empresa e mês apurado (GIAM_nnnnnn_AAAAMM.TXT)");
}

}  // namespace escrita::app
