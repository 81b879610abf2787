// "escrita importar erp": the documents of a company's outside ERP, month by month, fetched by the
// document-capture service with the company's credentials, written to a folder of the run and
// imported as "escrita importar nfe" (or "importar cte") imports their XML; the run's folder is
// removed at the end, whatever happened. "escrita empresa erp": the company's flag and its
// credentials, stored encrypted (the key is the workstation's setting ESCRITA_CHAVE_CREDENCIAIS).

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Comandos.h"
#include "ConexaoComando.h"
#include "DialogosGuardados.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/other/uCredenciaisOmie.h"
#include "import/other/uImportacaoOmieMGR.h"
#include "platform/enlace/MetodosPulvoKVT.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/XMLXImport.h"
#include "platform/kvt/dao/ImportacaoPadraoKVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

namespace importar_erp {

struct TTipoErp {
  const char* Nome;
  TTipoDocumentoXML Tipo;
};
const TTipoErp cTipos[] = {{"nfe", tdNFe}, {"nfce", tdNFCe}, {"cte", tdCTe}};

TTipoDocumentoXML LeTipo(const TValoresOpcoes& prOpcoes) {
  if (!prOpcoes.count("--tipo")) return tdNFe;
  const std::string w = LowerCase(Trim(prOpcoes.at("--tipo")));
  for (const TTipoErp& t : cTipos)
    if (w == t.Nome) return t.Tipo;
  throw EUsoComando("Valor inválido em --tipo: \"" + prOpcoes.at("--tipo") + "\" (use nfe, nfce ou cte).");
}

// The importer of the downloaded files: each line of a month's file is one document's XML, written
// beside the file (inside the run's folder) and imported, all months together, by the module's XML
// import as "escrita importar nfe" runs it.
class TImportadorXMLErp : public IImportacaoArquivoOmie {
public:
  TImportadorXMLErp(TTipoDocumentoXML prTipo, int prEmp) : FTipo(prTipo), FEmp(prEmp) {}
  void SetCriaNodos(bool prCria) override {
    if (prCria) FArquivos.clear();
  }
  void SetStatus(TfrStatusProcesso*) override {}
  void SetListaArquivos(const std::vector<std::string>& prLinhas, const std::string& prArquivo) override {
    FLinhas = prLinhas;
    FArquivo = prArquivo;
  }
  void IniciaProcesso() override {
    int n = 0;
    for (const std::string& l : FLinhas) {
      if (Trim(l).empty()) continue;
      const std::string wXML = FArquivo + "-" + PadLeft(std::to_string(++n), 4, '0') + ".xml";
      std::ofstream o(wXML, std::ios::binary | std::ios::trunc);
      o << l;
      o.close();
      if (!o) throw Exception("Não foi possível gravar o documento baixado " + wXML + ": nada foi importado.");
      FArquivos.push_back(wXML);
    }
  }
  bool ExisteRegistroParaImportar() override { return !FArquivos.empty(); }
  void ChamaProcessoTreeView() override {
    auto* f = new TImportacaoPadraoYK(&FDono, FTipo);
    f->FCodEmp = FEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const auto& a : FArquivos) f->FDiretorioArquivos.push_back({a, nullptr});
    f->IniciaProcesso();
    FFachada = f;
  }

  size_t Documentos() const { return FArquivos.size(); }
  TImportacaoPadraoYK* Fachada() const { return FFachada; }

private:
  TTipoDocumentoXML FTipo;
  int FEmp;
  std::vector<std::string> FLinhas;
  std::string FArquivo;
  std::vector<std::string> FArquivos;
  TComponent FDono{nullptr};
  TImportacaoPadraoYK* FFachada = nullptr;
};

bool RecusadoErpNFe(const std::string& prMensagem) {
  return prMensagem.find(" não baixado: ") != std::string::npos || importar::Recusado(prMensagem);
}
bool RecusadoErpCTe(const std::string& prMensagem) {
  return prMensagem.find(" não baixado: ") != std::string::npos || importar::RecusadoCTe(prMensagem);
}

int Executa(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes);
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"));
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"));
  if (wIni.Value > wFim.Value) throw EUsoComando("O início do período é posterior ao fim.");
  const TTipoDocumentoXML wTipo = LeTipo(prOpcoes);
  if (TConfPulvoKVT::Le().Endereco.empty())
    throw Exception("Serviço de captura de documentos não configurado: informe o endereço (ESCRITA_PULVO_ENDERECO); "
                    "nada foi importado.");

  importar::TConexaoImportacao wCon(prOpcoes, wEmp);
  TComponent wDono(nullptr);
  auto* m = TImportacaoOmieMGR::CreateMgr(&wDono);
  if (!m->CarregaConfigOmie(wEmp))
    throw Exception("A empresa " + std::to_string(wEmp) +
                    " não tem a importação do ERP ligada: grave as credenciais com escrita empresa erp --codigo " +
                    std::to_string(wEmp) + " --credenciais ARQUIVO; nada foi importado.");
  TImportadorXMLErp wImportador(wTipo, wEmp);
  TDialogosGuardados wDialogos;
  m->SetProcesso(2);
  m->SetTipoImportacao(wTipo);
  m->SetImportacao(&wImportador);
  m->SetCodEmp(wEmp);
  m->SetDataIni(wIni);
  m->SetDataFim(wFim);
  m->Execute();
  TImportacaoPadraoYK* f = wImportador.Fachada();
  importar::FimDaImportacao(f && f->GetRevisaoExecutada() != nullptr);
  auto* wImp = f ? dynamic_cast<TXMLXImport*>(f->GetImportadorCriado()) : nullptr;
  auto* wKVT = f ? dynamic_cast<IImportacaoKVT*>(f->GetImportadorCriado()) : nullptr;
  if (m->GetInterrompido() || (wKVT && wKVT->GetCanceladoKVT())) {
    std::cerr << "escrita: importação cancelada: nada foi gravado.\n";
    return cSaidaErro;
  }
  // The months not downloaded go with the import's findings.
  TInconsistencias_KVT* wLista = wImp ? wImp->GetInconsistenciasKVT() : m->GetInconsistencias();
  if (wLista != m->GetInconsistencias())
    for (const TItemInconsistencia& it : m->GetInconsistencias()->Itens()) wLista->Add_Erro(it.FMensagem);
  if (!f && m->GetMesesBaixados() == m->GetMesesPedidos()) std::cout << "Não há dados a serem importados!\n";
  return importar::ResumoImportacao(wLista, wTipo == tdCTe ? RecusadoErpCTe : RecusadoErpNFe, wImportador.Documentos(),
                                    f ? DocumentosGravados(f->GetRevisaoExecutada()) : 0, "Documentos baixados",
                                    "; meses baixados: " + std::to_string(m->GetMesesBaixados()) + " de " +
                                        std::to_string(m->GetMesesPedidos()));
}

// ---- empresa erp ----------------------------------------------------------------------------------

// The access key and the password: the first two lines of the file (or of the standard input, "-").
TCredenciaisOmie LeArquivoCredenciais(const std::string& prArquivo) {
  std::ifstream wArq;
  std::istream* e = &std::cin;
  if (prArquivo != "-") {
    wArq.open(prArquivo, std::ios::binary);
    if (!wArq) throw Exception("Arquivo de credenciais não encontrado: " + prArquivo + ": nada foi gravado.");
    e = &wArq;
  }
  TCredenciaisOmie w;
  w.Ligado = true;
  std::getline(*e, w.CodAcesso);
  std::getline(*e, w.Senha);
  for (std::string* s : {&w.CodAcesso, &w.Senha})
    while (!s->empty() && (s->back() == '\r' || s->back() == '\n')) s->pop_back();
  if (Trim(w.CodAcesso).empty() || w.Senha.empty())
    throw Exception("Arquivo de credenciais sem a chave de acesso (linha 1) ou sem a senha (linha 2): nada foi gravado.");
  return w;
}

int EmpresaErp(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeCodigo(prOpcoes, "--codigo", "Código de empresa");
  const bool wDesliga = prOpcoes.count("--desligar") > 0;
  if (wDesliga == (prOpcoes.count("--credenciais") > 0))
    throw EUsoComando("Informe --credenciais ARQUIVO ou --desligar.");
  // Read and encrypted before the database is touched.
  TCredenciaisOmie w;
  if (!wDesliga) {
    w = LeArquivoCredenciais(prOpcoes.at("--credenciais"));
    (void)CifraCredencial(std::string());
  }
  TConexaoComando c(prOpcoes, {wEmp}, "nada foi gravado.");
  GravaCredenciaisOmie(c.Con, wEmp, w);
  std::cout << "Empresa " << wEmp
            << (wDesliga ? ": importação do ERP desligada, credenciais apagadas.\n"
                         : ": importação do ERP ligada, credenciais gravadas cifradas.\n");
  return 0;
}

}  // namespace importar_erp

TComando ComandoImportarErp() {
  return {"erp",
          "Importa, mês a mês, os documentos que o serviço de captura de documentos baixa do ERP da empresa com as "
          "credenciais gravadas por escrita empresa erp",
          {{"--banco", cDescricaoBanco},
           {"--empresa", "Código da empresa", true},
           {"--inicio", std::string("Primeiro dia do período (o seu mês é o primeiro baixado): ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período (o seu mês é o último baixado): ") + cFormatoData, true},
           {"--tipo", "Documentos: nfe (padrão), nfce ou cte"}},
          importar_erp::Executa};
}

TComando ComandoEmpresaErp() {
  return {"erp",
          "Liga a importação do ERP da empresa, gravando cifradas a chave de acesso e a senha (linhas 1 e 2 do "
          "arquivo; - lê da entrada), ou a desliga",
          {{"--codigo", "Código da empresa", true},
           {"--credenciais", "Arquivo com a chave de acesso (linha 1) e a senha (linha 2); - lê da entrada padrão"},
           {"--desligar", "Desliga a importação do ERP e apaga as credenciais", false, true},
           {"--banco", cDescricaoBanco}},
          importar_erp::EmpresaErp};
}

}  // namespace escrita::app
