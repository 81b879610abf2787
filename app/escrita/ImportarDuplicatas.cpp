// "escrita importar duplicatas": installments and payments of a company's stored entries (incoming,
// outgoing, services, other documents) from installment files (comma-separated lines), each line
// matched to its entry and confirmed by the review without a screen. All files are one run and one
// transaction: a Ctrl-C, a line that cannot be read or a failure stores nothing.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "import/other/uImportacaoDuplicatas.h"
#include "import/other/uImportacaoDuplicatasMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

namespace importar_duplicatas {

constexpr int cPacoteDuplicatas = 200;

// A finding that kept a line (or the whole run) out.
bool RecusadoDuplicata(const std::string& prMensagem) {
  for (const char* t : {"nada foi importado", "não encontrada. Verifique os campos de vínculo", "condição de pagamento",
                        "Arquivo não encontrado"})
    if (prMensagem.find(t) != std::string::npos) return true;
  return false;
}

TDateTime DataOpcao(const TValoresOpcoes& prOpcoes, const char* prNome) {
  auto it = prOpcoes.find(prNome);
  return it == prOpcoes.end() ? TDateTime() : LeDataComando(prNome, it->second);
}

// Rows of the company in the installment and payment tables of every kind.
long long LinhasGravadas(TConexaoBanco& c, int prEmp) {
  long long n = 0;
  for (const char* t : {"OKA_EMP_TMOVENTPAR", "OKA_EMP_TMOVSAIPAR", "OKA_EMP_TMOVSERPAR", "OKA_EMP_TMOVF100PAR",
                        "OKA_EMP_TMOVENTPARPGTO", "OKA_EMP_TMOVSAIPARPGTO", "OKA_EMP_TMOVSERPARPGTO",
                        "OKA_EMP_TMOVF100PARPGTO"}) {
    TTextoSQL s("select count(*) from ");
    s.Identificador(t) << " where BDCODEMP = " << prEmp;
    n += c.ValorSQL(s.Texto()).AsInt64Def();
  }
  return n;
}

int Executa(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes);
  const TDateTime wIni = DataOpcao(prOpcoes, "--inicio"), wFim = DataOpcao(prOpcoes, "--fim");
  if ((wIni.Value > 0) != (wFim.Value > 0)) throw EUsoComando("Informe --inicio e --fim juntos.");
  if (wIni.Value > 0 && wIni.Value > wFim.Value) throw EUsoComando("O início do período é posterior ao fim.");
  const std::vector<std::string> wArquivos = ArgumentosDados(prOpcoes);
  if (wArquivos.empty()) throw EUsoComando("Informe os arquivos de duplicatas a importar.");
  for (const auto& a : wArquivos)
    if (!std::filesystem::is_regular_file(a)) throw Exception("Arquivo não encontrado: " + a + ": nada foi importado.");

  importar::TConexaoImportacao wCon(prOpcoes, wEmp);
  TConexaoBanco& c = TConexaoBanco::Atual();
  const long long wAntes = LinhasGravadas(c, wEmp);
  TComponent wDono(nullptr);
  TfrStatusProcesso* wBarra = TfrStatusProcesso::createStatusProcess(&wDono, tspDoubleProgressCancel);
  // Without a screen: the facade confirms what the run staged (nothing when it was stopped).
  auto* f = new TImportacaoDuplicatas(&wDono, false, false, false);
  f->FCodEmp = wEmp;
  f->SetDataIni(wIni);
  f->SetDataFim(wFim);
  for (const auto& a : wArquivos) f->FDiretorioArquivos.push_back({a, nullptr});
  if (auto* m = dynamic_cast<TImportacaoDuplicatasMGR*>(f->GetImportadorCriado())) {
    m->SetProgressBar(wBarra);
    // The installments are confirmed in packets: memory holds one packet whatever the size of the file.
    m->SetTamanhoPacote(cPacoteDuplicatas);
  }
  f->IniciaProcesso();
  wBarra->Finalize();
  TImportacaoDuplicatasMGR* m = f->GetImportacaoDup();
  const bool wGravou = f->GetRevisaoExecutada() != nullptr;
  importar::FimDaImportacao(wGravou);
  if (m && m->GetCancelado()) {
    std::cerr << "escrita: importação cancelada: nada foi gravado.\n";
    return cSaidaErro;
  }
  if (m && !m->GetInterrompido() && !m->ExisteRegistroParaImportar()) std::cout << "Não há dados a serem importados!\n";
  const int wSaida = importar::ResumoImportacao(m ? m->GetInconsistenciasKVT() : nullptr, RecusadoDuplicata,
                                                static_cast<size_t>(m ? m->GetLinhasLidas() : 0),
                                                LinhasGravadas(c, wEmp) - wAntes, "Linhas lidas");
  return m && m->GetInterrompido() ? cSaidaErro : wSaida;
}

}  // namespace importar_duplicatas

TComando ComandoImportarDuplicatas() {
  return {"duplicatas",
          "Importa duplicatas (provisões) e pagamentos dos lançamentos gravados de uma empresa (entradas, saídas, "
          "serviços e demais documentos) de arquivos separados por vírgula",
          {{"--banco", cDescricaoBanco},
           {"--empresa", "Código da empresa", true},
           {"--inicio", std::string("Primeiro dia do período (data do pagamento, sem ela a do documento): ") +
                            cFormatoData},
           {"--fim", std::string("Último dia do período: ") + cFormatoData}},
          importar_duplicatas::Executa,
          "Arquivos de duplicatas"};
}

}  // namespace escrita::app
