// "escrita apurar pis-cofins": the PIS/COFINS assessment of block M of the EFD Contribuições of each
// head office, month by month, over its stored documents and those of its branches (regular, or
// rectifying with --retificadora). One transaction per company and month, so that a failure or
// Ctrl-C leaves that month as it was (the months committed before stay). The problems the
// assessment found are printed under the month; a rectifying assessment equal to the regular one is
// removed and the month counted as unchanged. With --scp the SCPs of the company and of its branches
// are assessed and posted with it, each its own assessment, in the same transaction.

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "export/efd_contribuicoes/blocom/uOKA_EMP_TBLOCOMGERDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::app {

namespace apurar_pis_cofins {

std::string Moeda(const Variant& prValor) { return FormatFloat("#,##0.00", prValor.IsNull() ? 0.0 : prValor.AsFloat()); }

int PisCofins(const TValoresOpcoes& prOpcoes) {
  const bool wRetificadora = prOpcoes.count("--retificadora") > 0;
  const bool wSCP = prOpcoes.count("--scp") > 0;
  TApuracaoMeses a;
  a.Titulo = wRetificadora ? "Apuração retificadora do PIS/Cofins (bloco M)" : "Apuração do PIS/Cofins (bloco M)";
  a.Turno = "pis-cofins";
  // What the month's work leaves for its lines.
  std::vector<std::string> wProblemas;
  bool wInalterada = false;
  std::vector<std::pair<int, bool>> wSCPsDoMes;  // each SCP assessed, and whether it stays
  int wSemAlteracao = 0;
  a.Mes = [&](TConexaoBanco& wCon, TMesApuracao& m) {
    const int wEmp = m.Empresa, wRef = m.Referencia;
    wProblemas.clear();
    wInalterada = false;
    wSCPsDoMes.clear();
    // The month's documents (the branches' too) as the assessment reads them, before it reads them.
    const std::string wVisto = MovimentoDoMes(wCon, wEmp, wRef, true);
    auto* wM = contribuicoes::TOKA_EMP_TBLOCOMGERMGR::CreateMgr(m.Dono, true);
    wM->SetEmpresas({wEmp});
    wM->SetRefIni(wRef);
    wM->SetRefFim(wRef);
    wM->SetPerApu(taMensal);
    wM->SetInconsistencia(m.Lista);
    wM->SetCriarGuiaComplementar(wRetificadora);
    wM->SetAjusteSCP(wSCP);
    wM->Execute(m.Dono);
    TTextoSQL wTem("select count(*) from OKA_EMP_TBLOCOMGER where BDCODMATRIZ = ");
    wTem << wEmp << " and BDREFERENCIA = " << wRef << " and BDRETIFICADORA = " << (wRetificadora ? 1 : 0);
    const auto& wApuradas = wM->GetApuradas();
    if (std::find(wApuradas.begin(), wApuradas.end(), std::pair{wEmp, wRef}) == wApuradas.end()) {
      for (const std::string& l : m.Lista->LinhasExibicao()) std::cout << l << "\n";
      std::cout << m.Rotulo << ": não apurada.\n";
      return TFimMesApuracao::NaoApurado;
    }
    // The SCPs assessed with the company: theirs are problems of this run too.
    std::vector<int> wComSCPs{wEmp};
    if (wSCP) {
      TTextoSQL q("select distinct g.BDCODMATRIZ from OKA_EMP_TBLOCOMGER g join TEMPRESAS_SCP s on"
                  " (s.BDCODEMPSCP = g.BDCODMATRIZ) where g.BDREFERENCIA = ");
      q << wRef << " and g.BDRETIFICADORA = " << (wRetificadora ? 1 : 0)
        << " and s.BDCODEMP in (select e.BDCODEMP from TEMPRESAS e where e.BDCODEMP = " << wEmp
        << " or e.BDCODMATRIZ = " << wEmp << ") and g.BDCODMATRIZ <> " << wEmp << " order by 1";
      for (const auto& l : wCon.ConsultaSQL(q.Texto())) wComSCPs.push_back(static_cast<int>(l[0].AsInt64Def()));
    }
    // The problems the assessment found, as the assessment screen shows them; an unchanged
    // rectifying assessment (the company's or an SCP's) is removed by it.
    auto* wMensagens = new TInconsistencias_KVT(m.Dono);
    wM->GetInconsistencias(m.Dono, wMensagens, wComSCPs, wRef, 0, nullptr, wRetificadora ? 1 : 0);
    for (const std::string& l : wMensagens->LinhasExibicao()) wProblemas.push_back(m.Rotulo + ": " + l);
    wInalterada = wRetificadora && wCon.ValorSQL(wTem.Texto()).AsInt64Def() == 0;
    for (size_t i = 1; i < wComSCPs.size(); ++i) {
      TTextoSQL t("select count(*) from OKA_EMP_TBLOCOMGER where BDCODMATRIZ = ");
      t << wComSCPs[i] << " and BDREFERENCIA = " << wRef << " and BDRETIFICADORA = " << (wRetificadora ? 1 : 0);
      wSCPsDoMes.emplace_back(wComSCPs[i], !wRetificadora || wCon.ValorSQL(t.Texto()).AsInt64Def() > 0);
    }
    if (!wRetificadora) RegistraApuracaoMes(wCon, "pis-cofins", wEmp, wRef, wVisto);
    return TFimMesApuracao::Apurado;
  };
  a.Apurado = [&](TConexaoBanco& wCon, const TMesApuracao& m) {
    const int wEmp = m.Empresa, wRef = m.Referencia;
    for (const std::string& l : wProblemas) std::cout << l << "\n";
    auto Resumo = [&](int prEmp, const std::string& prRotulo) {
      TTextoSQL wTot("select BDCODQUADRO, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOMGERREG where BDCODEMP = ");
      wTot << prEmp << " and BDREFERENCIA = " << wRef << " and BDRETIFICADORA = " << (wRetificadora ? 1 : 0)
           << " and BDCODQUADRO in (15, 33) and BDNUMCAMPO in (3, 13)";
      Variant wPis, wCof, wCredPis, wCredCof;
      for (const auto& l : wCon.ConsultaSQL(wTot.Texto())) {
        const bool wPIS = l[0].AsInt64Def() == 15;
        (l[1].AsInt64Def() == 13 ? (wPIS ? wPis : wCof) : (wPIS ? wCredPis : wCredCof)) = l[2];
      }
      std::cout << prRotulo << (wRetificadora ? " (retificadora)" : "") << ": PIS a recolher " << Moeda(wPis)
                << " (créditos descontados " << Moeda(wCredPis) << "), Cofins a recolher " << Moeda(wCof)
                << " (créditos descontados " << Moeda(wCredCof) << ")." << std::endl;
    };
    if (wInalterada)
      ++wSemAlteracao;
    else
      Resumo(wEmp, m.Rotulo);
    // The SCPs assessed with the company, each with its own figures (an unchanged rectifying one
    // is told removed).
    const std::string wMes = m.Rotulo.substr(m.Rotulo.rfind(", ") + 2);
    for (const auto& [wCodSCP, wFica] : wSCPsDoMes) {
      const std::string wRotuloSCP = "Empresa " + IntToStr(wCodSCP) + " (SCP da empresa " + IntToStr(wEmp) + "), " + wMes;
      if (wFica)
        Resumo(wCodSCP, wRotuloSCP);
      else
        std::cout << wRotuloSCP << ": retificadora sem alteração, excluída." << std::endl;
    }
  };
  const TContagemApuracao n = ApuraMeses(prOpcoes, a);
  const int wFeitos = n.Feitos - wSemAlteracao;
  std::cout << "Apuração do PIS/Cofins: " << wFeitos << " mês(es) apurado(s)"
            << (wSemAlteracao ? ", " + IntToStr(wSemAlteracao) + " sem alteração (retificadora excluída)" : std::string())
            << (n.Falhas ? ", " + IntToStr(n.Falhas) + " não apurado(s)" : std::string())
            << (wFeitos ? ". Próximo passo: \"escrita exportar efd-contribuicoes\"." : ".") << "\n";
  return n.Falhas ? cSaidaErro : 0;
}

}  // namespace apurar_pis_cofins

TComando ComandoApurarPisCofins() {
  return {"pis-cofins",
          "Apura o PIS e a Cofins do bloco M (M100 a M810) de cada matriz e suas filiais, mês a mês",
          {{"--empresa", "Código da empresa (matriz), ou códigos separados por vírgula", true},
           {"--inicio", "Primeiro dia do período: AAAA-MM-DD", true},
           {"--fim", "Último dia do período: AAAA-MM-DD", true},
           {"--retificadora", "Apuração retificadora: substitui só a retificadora e mantém a original", false, true},
           {"--scp", "Apura e contabiliza também as SCPs da empresa e de suas filiais, cada uma com a sua apuração",
            false, true},
           {"--banco", cDescricaoBanco}},
          apurar_pis_cofins::PisCofins};
}

}  // namespace escrita::app
