// "escrita apurar cprb": the contribution on gross revenue (CPRB) of each company, month by month,
// in block P mode (for "escrita exportar efd-contribuicoes") or in Reinf mode (the R-2060 event, with
// the automatic adjustments of the company's plan). One transaction per company and month, so that a
// failure or Ctrl-C leaves that month as it was (the months committed before stay); a second run of a
// month replaces the first.

#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "core/uYKTypes.h"
#include "export/efd_contribuicoes/blocop/uGeracaoCPRB.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::app {

namespace apurar_cprb {

using namespace escrita::contribuicoes;

std::string Moeda(double prValor) { return FormatFloat("#,##0.00", prValor); }

// The date the company must deliver the EFD-Reinf from, as YYYYMMDD (0: none).
int DataObrigacaoReinf(TConexaoBanco& prCon, int prEmp) {
  TTextoSQL w("select BDDATAOBRIGREINF from TEMPRESAS where BDCODEMP = ");
  w << prEmp;
  const Variant v = prCon.ValorSQL(w.Texto());
  if (v.IsNull()) return 0;
  const TDateTime d = v.AsDateTime();
  return StrToIntDef(FormatDateTime("yyyymmdd", d), 0);
}

int Cprb(const TValoresOpcoes& prOpcoes) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2009);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2009);
  if (wFim < wIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
  const std::string wModoTexto = prOpcoes.at("--modo");
  TTipoModApuracao wModo;
  if (wModoTexto == "bloco-p")
    wModo = tmaBlocoP;
  else if (wModoTexto == "reinf")
    wModo = tmaReinf;
  else
    throw EUsoComando("Valor inválido para --modo: \"" + wModoTexto + "\" (use bloco-p ou reinf).");
  std::vector<int> wRefs;
  for (int r = DateToRef(wIni); r <= DateToRef(wFim); r = r % 100 == 12 ? (r / 100 + 1) * 100 + 1 : r + 1) wRefs.push_back(r);

  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  TConexaoBanco::DefineAtual(&wCon);
  struct TLiberaConexao {
    ~TLiberaConexao() { TConexaoBanco::DefineAtual(nullptr); }
  } wLibera;
  ConfereEmpresas(wCon, wEmpresas);
  ExigeBancoGravavel(wCon, "nada foi apurado.");
  RegistraFuncoesFormulaBlocoP();
  // A month is assessed by one run at a time: a second run waits for the first and then replaces it.
  TVezExecucao wVez(wCon.Banco());

  TComponent wDono(nullptr);
  TfrStatusProcesso* wBarra = TfrStatusProcesso::createStatusProcess(&wDono, tspSingleProgressCancel);
  wBarra->setProcessCaption(wModo == tmaReinf ? "Apuração da CPRB (Reinf)" : "Apuração da CPRB (Bloco P)");
  wBarra->setPrimaryMaxProgress(static_cast<int>(wEmpresas.size() * wRefs.size()));
  int wFeitos = 0, wFalhas = 0;
  for (int wEmp : wEmpresas) {
    const int wObrigReinf = wModo == tmaBlocoP ? DataObrigacaoReinf(wCon, wEmp) : 0;
    for (int wRef : wRefs) {
      const std::string wMes = (wRef % 100 < 10 ? "0" : "") + IntToStr(wRef % 100);
      const std::string wRotulo = "Empresa " + IntToStr(wEmp) + ", " + wMes + "/" + IntToStr(wRef / 100);
      wBarra->setPrimaryStatusLabel(wRotulo);
      if (wBarra->getCancel() || PontoInterrupcao("cprb")) {
        wBarra->Finalize();
        throw EInterrompido("os meses já apurados ficam gravados; " + wRotulo + " e os seguintes ficaram como estavam.");
      }
      if (wModo == tmaBlocoP) {
        const std::string wAviso = AvisoObrigadaReinf(wEmp, wRef, wObrigReinf);
        if (!wAviso.empty()) std::cout << StringReplace(wAviso, "\n", "", {rfReplaceAll}) << "\n";
      }
      TResultadoCPRB r;
      EsperaVezApuracao(wVez, "cprb", wEmp, wRef);
      try {
        r = GeraCPRB(wCon, wEmp, wRef, wModo);
      } catch (const EInterrompido&) {
        throw;
      } catch (const Exception& e) {
        std::cout << wRotulo << ": não apurada: " << e.Message() << "\n";
        ++wFalhas;
        continue;
      }
      ++wFeitos;
      wBarra->setPrimaryStatusProgress(wFeitos + wFalhas);
      std::cout << wRotulo << ": " << r.Atividades << " atividade(s), CPRB " << Moeda(r.Contribuicao);
      if (r.AjustesReducao) std::cout << ", " << r.AjustesReducao << " ajuste(s) de devolução";
      if (wModo == tmaReinf) std::cout << ", " << r.AjustesR2060 << " ajuste(s) automático(s) do R-2060";
      std::cout << "." << std::endl;
      for (const std::string& a : r.Avisos) std::cout << "  " << a << "\n";
    }
  }
  wBarra->Finalize();
  MarcaTrabalhoConcluido();
  std::cout << "Apuração da CPRB: " << wFeitos << " mês(es) apurado(s)"
            << (wFalhas ? ", " + IntToStr(wFalhas) + " não apurado(s)" : std::string())
            << (wFeitos && wModo == tmaBlocoP ? ". Próximo passo: \"escrita exportar efd-contribuicoes\"." : ".")
            << "\n";
  return wFalhas ? cSaidaErro : 0;
}

}  // namespace apurar_cprb

TComando ComandoApurarCprb() {
  return {"cprb",
          "Apura a contribuição previdenciária sobre a receita bruta (CPRB) de cada empresa, mês a mês, para o "
          "Bloco P da EFD Contribuições ou para o R-2060 da EFD-Reinf",
          {{"--empresa", "Código da empresa (matriz), ou códigos separados por vírgula", true},
           {"--inicio", "Primeiro dia do período: AAAA-MM-DD", true},
           {"--fim", "Último dia do período: AAAA-MM-DD", true},
           {"--modo", "bloco-p (EFD Contribuições) ou reinf (R-2060)", true},
           {"--banco", cDescricaoBanco}},
          apurar_cprb::Cprb};
}

}  // namespace escrita::app
