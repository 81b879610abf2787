#include "import/nfe/uImportacaoNFeCTePulvoFreeDBMGR.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/uClasses_YK.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "platform/enlace/MetodosPulvoKVT.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/XMLXImport.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoNFeCTePulvoFreeDBMGR_ {

// Status line and report text of each step, in the order of Processos.
const char* const cTextoProcesso[TImportacaoNFeCTePulvoFreeMGR::cQtdProcessos] = {
    "Obter lista de chaves pelo pulvo.",
    "Obter retorno da busca de chaves.",
    "Obter os XMLs das chaves obtidas pelo Pulvo.",
    "Buscar lista de chaves obtidas pelo Pulvo.",
    "Informar chaves manualmente para o Pulvo fazer o download dos XMLs.",
    "Importar os XMLs baixados pelo Pulvo para dentro da base do RAMSO.",
    "Verificar cancelamento das notas obtidas pelo Pulvo.",
};
const char* const cRelatorioProcesso[TImportacaoNFeCTePulvoFreeMGR::cQtdProcessos] = {
    " - Obter lista de chaves pelo Pulvo.@",
    " - Obter retorno da busca de chaves.@",
    " - Obter os XMLs das chaves obtidas pelo Pulvo.@",
    " - Buscar lista de chaves obtidas pelo Pulvo.@",
    " - Informar chaves manualmente para o Pulvo fazer o download dos XMLs.@",
    " - Importar os XMLs baixados pelo Pulvo para dentro da base do RAMSO.@",
    " - Verificar cancelamento das notas obtidas pelo Pulvo.@",
};
const char* const cImportacaoVazia =
    " - Importar os XMLs baixados pelo Pulvo para dentro da base do RAMSO.(não foram encontrados documentos a serem "
    "importados)@";


// Process codes of a step by model (-1: the step does not run for the model).
struct TCodigosModelo {
  TTipoDocumentoXML Modelo;
  const char* Nome;
  const char* Pasta;
  int Codigos[TImportacaoNFeCTePulvoFreeMGR::cQtdProcessos];
};
// Step 3 and 5 are not service processes: 0 there only marks that the step runs for the model.
const TCodigosModelo cModelos[] = {
    {tdNFe, "NF-e", "NFe", {0, -1, 1, 0, 0, 0, 10}},
    {tdCTe, "CT-e", "CTe", {18, 27, 19, 0, 0, 0, 28}},
    {tdNFCe, "NFC-e", "NFCe", {17, -1, 60, -1, 0, 0, 59}},
    {tdCFe, "CF-e", "CFe", {-1, -1, 21, -1, 0, 0, -1}},
};

const TCodigosModelo* DoModelo(TTipoDocumentoXML prModelo) {
  for (const TCodigosModelo& m : cModelos)
    if (m.Modelo == prModelo) return &m;
  return nullptr;
}

// The model of an entry of Modelos ("0" NF-e, "1" CT-e, "2" NFC-e, "3" CF-e).
const TCodigosModelo* DaEntrada(const std::string& prEntrada) {
  const int w = StrToIntDef(Trim(prEntrada), -1);
  return (w >= 0 && w < 4) ? &cModelos[w] : nullptr;
}

// The findings of an importer the facade ran.
TInconsistencias_KVT* InconsistenciasDoImportador(TComponent* prImportador) {
  if (auto* x = dynamic_cast<TXMLXImport*>(prImportador)) return x->GetInconsistenciasKVT();
  if (auto* p = dynamic_cast<TImportacao_Padrao_MGR*>(prImportador)) return p->GetInconsistencias();
  return nullptr;
}

}  // namespace uImportacaoNFeCTePulvoFreeDBMGR_

using namespace uImportacaoNFeCTePulvoFreeDBMGR_;

TImportacaoNFeCTePulvoFreeMGR::TImportacaoNFeCTePulvoFreeMGR(TComponent* prOwner)
    : TImportacao_Empresa_DataIniFim_MGR(prOwner) {}

// The host's list and controls are only borrowed.
TImportacaoNFeCTePulvoFreeMGR::~TImportacaoNFeCTePulvoFreeMGR() { FInconsistencia = nullptr; }

TImportacaoNFeCTePulvoFreeMGR* TImportacaoNFeCTePulvoFreeMGR::CreateMgr(TComponent* prOwner) {
  return new TImportacaoNFeCTePulvoFreeMGR(prOwner);
}

std::string TImportacaoNFeCTePulvoFreeMGR::PastaXML(int prCodEmp, TTipoDocumentoXML prModelo) {
  const char* wConf = std::getenv("ESCRITA_PULVO_PASTA");
  const std::filesystem::path wBase = (wConf && *wConf) ? std::filesystem::path(wConf)
                                                         : std::filesystem::path(TAmbiente::GetPastaDados()) / "PulvoKVT";
  const TCodigosModelo* m = DoModelo(prModelo);
  return (wBase / std::to_string(prCodEmp) / (m ? m->Pasta : "outros")).string();
}

int TImportacaoNFeCTePulvoFreeMGR::IDPulvoArquivo(const std::string& prNomeArquivo) {
  const std::string wNome = std::filesystem::path(prNomeArquivo).stem().string();
  size_t n = 0;
  while (n < wNome.size() && wNome[n] >= '0' && wNome[n] <= '9') ++n;
  if (n == 0 || n > 9 || (n < wNome.size() && wNome[n] != '_' && wNome[n] != '-')) return 0;
  return std::stoi(wNome.substr(0, n));
}

bool TImportacaoNFeCTePulvoFreeMGR::Marcado(int prProcesso) const {
  return prProcesso < static_cast<int>(FProcessos.size()) && SameText(Trim(FProcessos[prProcesso]), "True");
}

std::string TImportacaoNFeCTePulvoFreeMGR::NomeModelo() const {
  const TCodigosModelo* m = DoModelo(FModelo);
  return m ? m->Nome : "";
}

std::vector<TImportacaoNFeCTePulvoFreeMGR::TEmpresaPulvo> TImportacaoNFeCTePulvoFreeMGR::EmpresasSelecionadas() {
  std::vector<TEmpresaPulvo> w;
  if (!FEditCodEmp || FEditCodEmp->GetListaSelecionados().empty()) return w;
  TTextoSQL s("select BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP from TEMPRESAS where ");
  s << FEditCodEmp->GetSQLMultiSelectString("BDCODEMP") << " order by BDCODEMP";
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(s.Texto());
  for (q->First(); !q->Eof(); q->Next())
    w.push_back({q->FN("BDCODEMP").AsInteger(), q->FN("BDNOMEMP").AsString(), q->FN("BDCNPJEMP").AsString(),
                 q->FN("BDIEEMP").AsString()});
  return w;
}

void TImportacaoNFeCTePulvoFreeMGR::StatusProcesso(int prProcesso) {
  if (FStatus)
    FStatus->setSecondaryStatusLabel("Modelo: " + NomeModelo() + " | Processo: " + cTextoProcesso[prProcesso]);
}

void TImportacaoNFeCTePulvoFreeMGR::Falhou(int prProcesso, const TEmpresaPulvo&) {
  FFalhas.push_back(NomeModelo() + " - " + cTextoProcesso[prProcesso] + " (" + FEmpresaRelatorio + ")");
}

void TImportacaoNFeCTePulvoFreeMGR::Execute() {
  TImportacao_Empresa_DataIniFim_MGR::Execute();
  FRelatorio.clear();
  FFalhas.clear();
  FMensagemFinal.clear();
  FCodigoProcesso = -1;
  if (FInconsistencia) FInconsistencia->Clear();
  SetCriaBarra(Owner(), tspDoubleProgressCancel);
  struct TFinaliza {
    TImportacaoNFeCTePulvoFreeMGR& M;
    ~TFinaliza() { M.SetFinalizaBarra(); }
  } wFinaliza{*this};

  const std::vector<TEmpresaPulvo> wEmpresas = EmpresasSelecionadas();
  int wContEmpresa = 1;
  for (const TEmpresaPulvo& e : wEmpresas) {
    if (Cancelado()) break;
    if (FStatus) {
      FStatus->setProcessCaption("Importação Pulvo " + PadLeft(std::to_string(e.Codigo), 4, '0') + " " +
                                 Copy(e.Nome, 1, 25) + ", aguarde...");
      FStatus->setPrimaryMaxProgress(static_cast<int>(wEmpresas.size()));
      FStatus->setPrimaryStatusProgress(wContEmpresa);
      FStatus->setPrimaryStatusLabel("Empresa: " + std::to_string(e.Codigo) + " - Carregando dados básicos, aguarde...");
      FStatus->setSecondaryMaxProgress(static_cast<int>(FModelos.size()));
    }
    FEmpresaRelatorio = std::to_string(e.Codigo) + " - " + e.Nome;
    FRelatorio.push_back(FEmpresaRelatorio + "@Empresas processadas:");
    int wContModelo = 1;
    for (const std::string& wEntrada : FModelos) {
      if (const TCodigosModelo* m = DaEntrada(wEntrada)) {
        FModelo = m->Modelo;
        if (m->Modelo != tdCFe) FCodigoProcesso = m->Codigos[0];
        if (FStatus) FStatus->setSecondaryStatusProgress(wContModelo);
        // No keys at the service: the whole run ends here, without a report.
        if (!ExecutaProcessos(e)) return;
      }
      ++wContModelo;
      if (Cancelado()) break;
    }
    ++wContEmpresa;
  }

  if (std::none_of(FProcessos.begin(), FProcessos.end(), [](const std::string& p) { return SameText(Trim(p), "True"); })) {
    FMensagemFinal = "Selecione uma opção da lista!";
    DlgInfOk(FMensagemFinal);
    return;
  }
  if (FInconsistencias) {
    FInconsistencias->Clear();
    for (const std::string& wLinha : FRelatorio) {
      const size_t p = wLinha.find('@');
      if (p == std::string::npos) continue;
      const size_t q = wLinha.find('@', p + 1);
      FInconsistencias->Add_Informativo(wLinha.substr(p + 1, q == std::string::npos ? std::string::npos : q - p - 1),
                                        wLinha.substr(0, p), true);
    }
  }
  // Success only when something was processed and nothing failed.
  if (wEmpresas.empty()) {
    FMensagemFinal = "Nenhuma empresa processada: selecione ao menos uma empresa para o Pulvo.";
    DlgWarOk(FMensagemFinal);
  } else if (!FFalhas.empty()) {
    std::string w = "Processo(s) com falha: ";
    for (size_t i = 0; i < FFalhas.size(); ++i) w += (i ? "; " : "") + FFalhas[i];
    FMensagemFinal = w + ".";
    DlgWarOk(FMensagemFinal);
  } else {
    FMensagemFinal = "Processo(s) realizado(s) com sucesso!";
    DlgInfOk(FMensagemFinal);
  }
}

bool TImportacaoNFeCTePulvoFreeMGR::ExecutaProcessos(const TEmpresaPulvo& prEmpresa) {
  const TCodigosModelo* m = DoModelo(FModelo);
  for (int i = 0; i < cQtdProcessos; ++i) {
    if (!Marcado(i) || m->Codigos[i] < 0) continue;
    switch (i) {
      case 3:
        if (!BuscaChaves(prEmpresa)) return false;
        break;
      case 4:
        InformaChaves(prEmpresa);
        break;
      case 5:
        ImportaXMLs(prEmpresa);
        break;
      default:
        FCodigoProcesso = m->Codigos[i];
        ExecutaServico(i, prEmpresa, FCodigoProcesso);
        break;
    }
  }
  return true;
}

namespace uImportacaoNFeCTePulvoFreeDBMGR_ {

// One request on a fresh client of the service; false (the user told, the failure kept) when it
// could not be made.
bool PedeAoServico(TComponent* prDono, int prCodEmp, const std::function<void(TMetodosPulvoKVTServiceClient&)>& prPedido,
                   const std::function<void()>& prFalhou) {
  try {
    std::unique_ptr<TConfPulvoKVT> wConexao;
    std::unique_ptr<TMetodosPulvoKVTServiceClient> c =
        TConfMetodosRemotosPulvoKVT::CriaMetodosRemotosPulvoKVT(wConexao, prDono, true);
    TImportacaoPulvoKVT_Padrao::AddEmpresaPulvo(*c, prCodEmp, "");
    prPedido(*c);
    return true;
  } catch (const EPulvoSemConexao&) {
    DlgInfOk(cMsgServicoPulvoParado);
  } catch (const Exception& e) {
    DlgWarOk(std::string("Problema ao enviar solicitação para o pulvo!\n") + e.what());
  }
  prFalhou();
  return false;
}

}  // namespace uImportacaoNFeCTePulvoFreeDBMGR_

void TImportacaoNFeCTePulvoFreeMGR::ExecutaServico(int prProcesso, const TEmpresaPulvo& prEmpresa,
                                                   int prCodigoProcesso) {
  StatusProcesso(prProcesso);
  FRelatorio.push_back(NomeModelo() + cRelatorioProcesso[prProcesso] + FEmpresaRelatorio);
  PedeAoServico(
      this, prEmpresa.Codigo, [&](TMetodosPulvoKVTServiceClient& c) { c.CriaProcesso(prCodigoProcesso, prEmpresa.Codigo); },
      [&] { Falhou(prProcesso, prEmpresa); });
}

bool TImportacaoNFeCTePulvoFreeMGR::BuscaChaves(const TEmpresaPulvo& prEmpresa) {
  if (FChaves) FChaves->clear();
  StatusProcesso(3);
  FRelatorio.push_back(NomeModelo() + cRelatorioProcesso[3] + FEmpresaRelatorio);
  std::string wResposta;
  const bool wOk = PedeAoServico(
      this, prEmpresa.Codigo,
      [&](TMetodosPulvoKVTServiceClient& c) {
        wResposta = c.RecebeChavesAcessoVisual(0, prEmpresa.Codigo, prEmpresa.CNPJ, prEmpresa.IE,
                                               FModelo == tdNFe ? "55" : "57");
      },
      [&] { Falhou(3, prEmpresa); });
  if (!wOk) return true;
  std::vector<std::string> wChaves;
  for (size_t p = 0;;) {
    const size_t q = wResposta.find("||", p);
    const std::string wParte = Trim(wResposta.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (!wParte.empty()) wChaves.push_back(wParte);
    if (q == std::string::npos) break;
    p = q + 2;
  }
  if (wChaves.empty()) {
    DlgInfOk("Nenhuma chave NFe encontrada no Pulvo KVT para essa empresa!");
    return false;
  }
  if (FChaves)
    for (const std::string& k : wChaves) FChaves->push_back(TChaveNFE::GetMask(k));
  return true;
}

void TImportacaoNFeCTePulvoFreeMGR::InformaChaves(const TEmpresaPulvo& prEmpresa) {
  StatusProcesso(4);
  FRelatorio.push_back(NomeModelo() + cRelatorioProcesso[4] + FEmpresaRelatorio);
  nlohmann::json wArray = nlohmann::json::array();
  if (FChaves)
    for (const std::string& k : *FChaves)
      wArray.push_back(std::to_string(prEmpresa.Codigo) + ";" + prEmpresa.CNPJ + ";" + prEmpresa.IE + ";" + SoNumeros(k));
  const bool wOk = PedeAoServico(
      this, prEmpresa.Codigo, [&](TMetodosPulvoKVTServiceClient& c) { c.AdicionaChaveNFEVisual(0, wArray.dump()); },
      [&] { Falhou(4, prEmpresa); });
  if (wOk && FChaves) FChaves->clear();
}

void TImportacaoNFeCTePulvoFreeMGR::ImportaXMLs(const TEmpresaPulvo& prEmpresa) {
  StatusProcesso(5);
  // The XMLs the service left in the company's folder, by name.
  std::vector<TArquivoDiretorio> wArquivos;
  std::error_code wErro;
  const std::filesystem::path wPasta = PastaXML(prEmpresa.Codigo, FModelo);
  if (std::filesystem::is_directory(wPasta, wErro))
    for (const auto& a : std::filesystem::directory_iterator(wPasta, wErro))
      if (a.is_regular_file(wErro) && SameText(a.path().extension().string(), ".xml"))
        wArquivos.push_back({a.path().string(), nullptr, IDPulvoArquivo(a.path().string())});
  std::sort(wArquivos.begin(), wArquivos.end(),
            [](const TArquivoDiretorio& a, const TArquivoDiretorio& b) { return a.FTexto < b.FTexto; });
  if (wArquivos.empty()) {
    // Nothing to import: the importer is not even started (it would ask for files).
    FRelatorio.push_back(NomeModelo() + cImportacaoVazia + FEmpresaRelatorio);
    return;
  }
  const int wAntes = FInconsistencias ? FInconsistencias->Count() : 0;
  try {
    std::unique_ptr<TImportacaoPadraoYK> f(new TImportacaoPadraoYK(nullptr, FModelo, true, false, false, 0));
    f->FCodEmp = prEmpresa.Codigo;
    f->FDiretorioArquivos = wArquivos;
    f->IniciaProcesso();
    if (TInconsistencias_KVT* i = InconsistenciasDoImportador(f->GetImportadorCriado()); i && FInconsistencias)
      for (const TItemInconsistencia& it : i->Itens()) FInconsistencias->Add_Atencao(it.FMensagem);
  } catch (const EInformativo& e) {
    DlgWarOk(e.what());
    Falhou(5, prEmpresa);
  }
  FRelatorio.push_back(NomeModelo() + cRelatorioProcesso[5] + FEmpresaRelatorio);
  if (FInconsistencias)
    for (int i = wAntes; i < FInconsistencias->Count(); ++i)
      FRelatorio.push_back(FInconsistencias->Itens()[i].FMensagem + "@" + FEmpresaRelatorio);
}

}  // namespace escrita
