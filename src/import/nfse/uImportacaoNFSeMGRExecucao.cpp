// The run of an NFS-e import manager: the files and JSON documents of the run, the parser or the
// manager's own reading, and the review (host screen, or the confirmation without a screen).
#include <algorithm>
#include "import/nfse/uMensagensNFSe.h"
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "entries/headers/uLancamentoServicoDB.h"
#include "import/framework/uImportacaoItemLancamentoServico.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/XMLXLeituraAntecipada.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uImportacaoNFSeMGRExecucao_ {

std::string Extensao(const std::string& prNome) { return UpperCase(std::filesystem::path(prNome).extension().string()); }

bool TerminaCom(const std::string& prTexto, const std::string& prFim) {
  const std::string w = UpperCase(Trim(prTexto));
  return w.size() >= prFim.size() && w.compare(w.size() - prFim.size(), prFim.size(), prFim) == 0;
}

std::string LeArquivo(const std::string& prNome) {
  std::ifstream f(prNome, std::ios::binary);
  if (!f) throw Exception("Arquivo não encontrado: " + prNome);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The first lines of a file (at most prQtd), trimmed; none when it cannot be read.
std::vector<std::string> PrimeirasLinhas(const std::string& prNome, size_t prQtd) {
  std::vector<std::string> w;
  std::ifstream f(prNome, std::ios::binary);
  std::string l;
  while (w.size() < prQtd && std::getline(f, l)) {
    if (w.empty() && l.size() >= 3 && static_cast<unsigned char>(l[0]) == 0xEF &&
        static_cast<unsigned char>(l[1]) == 0xBB && static_cast<unsigned char>(l[2]) == 0xBF)
      l.erase(0, 3);
    w.push_back(Trim(l));
  }
  return w;
}

// Puts the list back as it was handed, however the run ends.
// The run's list as it came, put back when the run ends (the run appends the files of the file
// edit and takes out the JSON documents). A whole copy is kept only when the run will take files
// out; otherwise the list comes back by dropping what was appended, so a run of thousands of files
// keeps no second list of their names.
class TRestauraLista {
public:
  explicit TRestauraLista(TListaArquivosNFSe& prLista) : FLista(prLista), FTamanho(prLista.size()) {
    if (std::any_of(prLista.begin(), prLista.end(), [](const TArquivoNFSe& a) { return Extensao(a.FTexto) == ".JSON"; }))
      FCopia = std::make_unique<TListaArquivosNFSe>(prLista);
  }
  ~TRestauraLista() {
    if (FCopia)
      FLista = std::move(*FCopia);
    else if (FLista.size() > FTamanho)
      FLista.resize(FTamanho);
  }
  TRestauraLista(const TRestauraLista&) = delete;
  TRestauraLista& operator=(const TRestauraLista&) = delete;

private:
  TListaArquivosNFSe& FLista;
  size_t FTamanho;
  std::unique_ptr<TListaArquivosNFSe> FCopia;
};

}  // namespace uImportacaoNFSeMGRExecucao_

using namespace uImportacaoNFSeMGRExecucao_;

bool TImportacaoNFSeMGR::ConfirmaSemTelaNaRevisao() const {
  // The worker of client files has no screen, whatever the origin of its files.
  return FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente;
}

void TImportacaoNFSeMGR::PreparaListaArquivos() {
  if (FArquivoIndividual) {
    FArquivo.FFileList = {FNomeArquivo};
    FListaArquivos->push_back({FNomeArquivo, 0});
  } else {
    const std::vector<std::string> wEdit = FArquivo.FFileList;
    FArquivo.FFileList.clear();
    // (Several files chosen: the list handed over stays.)
    const std::string wNome = wEdit.size() == 1 ? Trim(wEdit[0]) : std::string();
    std::error_code e;
    if (!wNome.empty() && std::filesystem::is_directory(wNome, e)) {
      std::vector<std::string> wArquivos;
      for (const auto& d : std::filesystem::directory_iterator(wNome, e))
        if (d.is_regular_file(e)) wArquivos.push_back(d.path().string());
      std::sort(wArquivos.begin(), wArquivos.end());
      for (const auto& a : wArquivos) FListaArquivos->push_back({a, 0});
    } else if (!wNome.empty()) {
      FListaArquivos->push_back({wNome, 0});
    }
  }
  RecusaArquivosSemConteudo();
}

void TImportacaoNFSeMGR::RecusaArquivosSemConteudo() {
  // (Captured documents and client files are no files of the user's: their refusals are told by
  // their documents.)
  if (FTipoImportacaoAutomatica == tiaPulvo || FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente) return;
  if (!FObjNFSeImport && LeituraRecusaSemConteudo()) return;
  for (size_t i = 0; i < FListaArquivos->size();) {
    const std::string wNome = Trim((*FListaArquivos)[i].FTexto);
    std::error_code e;
    if (!std::filesystem::is_regular_file(wNome, e) || !ArquivoSemConteudo(wNome)) {
      ++i;
      continue;
    }
    // A file that holds nothing names no company and no note: refused for that, whatever the
    // layout's reading would have told of it, and left out of the reading. (A parser's run tells it
    // in the parser's words, as the parser tells the files it reads without a note.)
    if (FObjNFSeImport)
      GetInconsistenciasKVT()->Add_Recusa(FObjNFSeImport->TextoSemNotas(wNome));
    else
      RecusaSemNotas(wNome);
    FListaArquivos->erase(FListaArquivos->begin() + static_cast<long>(i));
    FRecusouSemConteudo = true;
  }
}

void TImportacaoNFSeMGR::Execute() {
  // The framework's start of a run, without its loading of the file.
  TImportacao_Padrao_MGR::Execute();
  // The run's prepared queries: from none, dropped at its end however it ends.
  struct TFimCorrida {
    TImportacaoNFSeMGR& M;
    bool Antes;
    ~TFimCorrida() {
      M.FEmCorrida = Antes;
      if (!Antes) {
        M.FConsultasCorrida.clear();
        M.FRespostasCorrida.clear();
        M.FServicosNoMesCorrida.clear();
      }
    }
  } wFimCorrida{*this, FEmCorrida};
  if (!FEmCorrida) {
    FConsultasCorrida.clear();
    FRespostasCorrida.clear();
    FServicosNoMesCorrida.clear();
  }
  FEmCorrida = true;
  const bool wCaptura = FTipoImportacaoAutomatica == tiaPulvo;
  const bool wArquivosCliente = FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente;
  if (FStatusProgresso) FStatusProgresso->setPrimaryStatusLabel("Carregando arquivos, aguarde...");
  std::vector<std::string> wMensagens;
  std::vector<std::string>* wMensagensAntes = FMensagens;
  FMensagens = &wMensagens;
  if (FCriaNodos) CriaDAONodos();
  ConfiguraSessaoServicos();
  PreencheListaDao();
  if (!FListaArquivos) FListaArquivos = &FListaArquivosPropria;
  TRestauraLista wRestaura(*FListaArquivos);

  // JSON documents of parsed notes: read into the run's lists, not as files.
  TListaNotasNFSe wNotasJSON;
  TListaPessoasNFSe wPessoasJSON;
  for (size_t i = 0; i < FListaArquivos->size();) {
    const std::string wNome = (*FListaArquivos)[i].FTexto;
    if (Extensao(wNome) != ".JSON") {
      ++i;
      continue;
    }
    const nlohmann::json j = nlohmann::json::parse(LeArquivo(wNome), nullptr, false);
    if (j.is_discarded())
      AddErroRecusa("Arquivo \"" + wNome + "\" em formato inválido, portanto não será possível proceder a importação!");
    else
      pUnMarshallJSONNFSe(j, wPessoasJSON, wNotasJSON, "");
    FListaArquivos->erase(FListaArquivos->begin() + static_cast<long>(i));
  }

  // The parser chosen by the content of the file, before the layout's own.
  bool wAbrasfPeloConteudo = false;
  if (FTipoImportacaoAutomatica == tiaNenhum && FTipoISS == 10 && TerminaCom(GetArquivo(), ".TXT")) {
    const auto l = PrimeirasLinhas(Trim(GetArquivo()), 1);
    const std::string w = l.empty() ? std::string() : UpperCase(l[0]);
    wAbrasfPeloConteudo = w == "<LISTAGERALKVT>" || w.rfind("<GERARNFSERESPOSTA", 0) == 0;
  } else if (FOrigem == toapContaAzul && TerminaCom(FNomeArquivo, ".XML")) {
    const auto l = PrimeirasLinhas(Trim(FNomeArquivo), 2);
    std::string w = l.empty() ? std::string() : UpperCase(l[0]);
    if (w == "<LISTAGERALKVT>") w = l.size() > 1 ? UpperCase(l[1]) : std::string();
    wAbrasfPeloConteudo = w.rfind("<ENVIARLOTERPS", 0) == 0;
  }
  if (wAbrasfPeloConteudo) {
    auto* p = new TObjNFSEImport_Abrasf(this);
    p->SetTagAtividade("0");
    SetObjNFSeImport(p);
    FParserProprio = true;
  }

  if (FObjNFSeImport)
    ExecutaComParser(wNotasJSON, wPessoasJSON);
  else
    ExecutaSemParser(wNotasJSON, wPessoasJSON);

  FMensagens = wMensagensAntes;
  if (FImportacaoLancSerItens) FImportacaoLancSerItens->CheckWriteProduto(true);
  // The run's installments, replaced notes and cancellation events, before the review; a file of a
  // dispatcher's pass leaves them to the end of the pass (FimDaPassagem), when the pass's later
  // files, which may cancel, replace or complete this file's notes, are read too.
  if (!FArquivoIndividual) SetDadosFinais();
  if (!wCaptura && FTipoImportacaoAutomatica != tiaTrovo && !FArquivoIndividual) {
    ChamaProcessoTreeView();
    TInconsistencias_KVT* i = GetInconsistenciasKVT();
    FImportouComSucesso = !(FImportacaoContinua && FImportacaoClientes) || i->Count() == 0 || FImportarInconsistencias;
    i->Clear();
    SetFinalizaBarra();
  }
  if (FImportacaoFinanceiro && GetInconsistenciasKVT()->Count() > 0 && !wArquivosCliente) {
    GetInconsistenciasKVT()->Execute();
    SetFinalizaBarra();
  }
}

void TImportacaoNFSeMGR::ExecutaComParser(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  const bool wCaptura = FTipoImportacaoAutomatica == tiaPulvo;
  const bool wArquivosCliente = FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente;
  const bool wSemTela = wCaptura || wArquivosCliente || FTipoImportacaoAutomatica == tiaTrovo;
  InicializaObjNFSeImport();
  if (!wCaptura && !wArquivosCliente && FOrigem != toapContaAzul) {
    FRecusouSemConteudo = false;
    PreparaListaArquivos();
    // Every file of the run held nothing (and was refused for it): the parser, which reads its path
    // when the list is empty, reads nothing.
    if (FRecusouSemConteudo && FListaArquivos->empty()) return;
  }
  FObjNFSeImport->FListArqs = FListaArquivos;
  // The files as handed (a parser may drop from the list the files it refuses), for the check of
  // a run that read nothing.
  const TMarcaLeitura wMarca = MarcaLeitura();
  std::vector<std::string> wArquivosDaCorrida;
  if (!wCaptura && !wArquivosCliente)
    for (const TArquivoNFSe& a : *FListaArquivos) wArquivosDaCorrida.push_back(Trim(a.FTexto));
  wFiltroTipoLan = GetTipoLan() ? GetTipoLan()->ItemIndex() : 0;
  const std::string wIM = FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty() ? FDAOEmpresaSQL->CampoTexto("BDIMEMP") : "";
  FObjNFSeImport->pSetEmpresa(FCodEmp, 0, CNPJEmpresa(true), Currency(), wIM, 0);
  const TNotasAntes wAntes = ChavesEncenadas();
  bool wNotasDoLeitor = false;  // the parser gave note records (a note list may leave them all out)
  try {
    if (FObjNFSeImport->fValidaArquivo() || (FImportacaoClientes && FTipoISS == 23)) {
      const bool wEntregues = FListaNotas != nullptr;
      TListaNotasNFSe& wNotas = wEntregues ? *FListaNotas : prNotas;
      TListaPessoasNFSe& wPessoas = FListaPessoas ? *FListaPessoas : prPessoas;
      TListaNotasNFSe wCanceladas;
      if (FStatusProgresso) FStatusProgresso->setPrimaryStatusProgress(33);
      if (!(wCaptura && wEntregues)) FObjNFSeImport->ExtrairDados(wNotas, wPessoas, wCanceladas);
      if (FStatusProgresso) {
        FStatusProgresso->setPrimaryStatusLabel("Extraindo dados, aguarde...");
        FStatusProgresso->setPrimaryStatusProgress(66);
      }
      wNotasDoLeitor = !wNotas.IsEmpty() || !wCanceladas.IsEmpty() || !FObjNFSeImport->FListaChavesCanc.IsEmpty();
      SetInconsistenciasCompartilhado();
      SetRegistroDAOCompartilhado(wNotas, wPessoas, false);
      SetRegistroDAOCompartilhado(wCanceladas, wPessoas, true);
    } else if (wCaptura) {
      for (const TArquivoNFSe& a : *FListaArquivos) {
        TListaPK k;
        k.Add("BDIDPULVO", Variant(a.FIDPulvo));
        GetInconsistenciasKVT()->Add_ErroRecusa(MsgDocumentoCapturadoNaoPertenceNFSe(), &k);
      }
    }
  } catch (const std::exception& e) {
    // The file the parser was reading (the only one of the run when it does not tell).
    std::string wArquivo = FObjNFSeImport->GetArquivoAtual();
    if (wArquivo.empty() && FListaArquivos && FListaArquivos->size() == 1) wArquivo = FListaArquivos->front().FTexto;
    if (wArquivo.empty()) wArquivo = FNomeArquivo;
    ErroExtracao(e.what(), wCaptura ? std::string() : wArquivo);
    // Without a review nobody would see that the file was read in part: none of its notes stays.
    if (wSemTela) DescartaNotasDesde(wAntes);
  }
  if (!wCaptura && !wArquivosCliente) {
    FArquivo.FFileList.clear();
    if (FMensagens) {
      for (const std::string& m : *FMensagens) {
        if (FObjNFSeImport->FRecusasIncons.count(m))
          GetInconsistenciasKVT()->Add_ErroRecusa(m);
        else
          GetInconsistenciasKVT()->Add_Erro(m);
      }
    }
  }
  // The parser reads every file of the run at once: a run that gave neither a note, nor a
  // cancellation event, nor a finding read each of its files as nothing. (Which file of a run gave
  // the notes or the findings is the parser's to tell: its loops tell a file without notes of the
  // layout.)
  if (!wNotasDoLeitor && LeuNada(wMarca))
    for (const std::string& f : wArquivosDaCorrida) RecusaSemNotas(f);
}

void TImportacaoNFSeMGR::ErroExtracao(const std::string& prMotivo, const std::string& prArquivo) {
  // The file goes with the finding (its extra data), so that a list of findings of many files tells
  // which one could not be read; the message keeps its own words.
  nlohmann::json j;
  if (!prArquivo.empty()) j["Arquivo"] = prArquivo;
  GetInconsistenciasKVT()->Add_ErroRecusa("Erro ao extrair dados: " + prMotivo, nullptr, prArquivo.empty() ? nullptr : &j);
}

void TImportacaoNFSeMGR::ExecutaSemParser(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  const bool wCaptura = FTipoImportacaoAutomatica == tiaPulvo;
  const bool wArquivosCliente = FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente;
  const bool wSemTela = wCaptura || wArquivosCliente || FTipoImportacaoAutomatica == tiaTrovo;
  if (FArquivoIndividual || (!wCaptura && !wArquivosCliente)) PreparaListaArquivos();
  TListaNotasNFSe* wNotas = FListaNotas;
  TListaPessoasNFSe* wPessoas = FListaPessoas;
  if ((wCaptura || wArquivosCliente) && !wNotas && !prNotas.IsEmpty()) {
    wNotas = &prNotas;
    wPessoas = &prPessoas;
  }
  if (wNotas && wPessoas) {
    FCNPJEmp = CNPJEmpresa(false);
    TListaNotasNFSe wCanceladas;
    SetRegistroDAOCompartilhado(*wNotas, *wPessoas, false);
    SetRegistroDAOCompartilhado(wCanceladas, *wPessoas, true);
    return;
  }
  const int wQtd = static_cast<int>(FListaArquivos->size());
  // The next files are read while one is stored; the reading stops with the loop, however it ends.
  std::unique_ptr<TXMLX_LeituraAntecipada> wLeitura;
  struct TFimLeitura {
    TImportacaoNFSeMGR& M;
    ~TFimLeitura() {
      M.FLeituraAdiante = nullptr;
      M.FListaAdiante = nullptr;
    }
  } wFimLeitura{*this};
  if (wQtd >= 2 && !wCaptura && LeArquivosXMLAdiante() && TXMLX_LeituraAntecipada::Ligada()) {
    FListaAdiante = FListaArquivos;
    wLeitura = std::make_unique<TXMLX_LeituraAntecipada>(
        static_cast<size_t>(wQtd), [l = FListaArquivos](size_t i) { return Trim((*l)[i].FTexto); });
    FLeituraAdiante = wLeitura.get();
  }
  for (int i = 0; i < wQtd; ++i) {
    FArquivoAtual = i;
    const TArquivoNFSe& a = (*FListaArquivos)[static_cast<size_t>(i)];
    if (FStatusProgresso) {
      if (wCaptura) {
        FStatusProgresso->setPrimaryStatusLabel("Arquivo " + std::to_string(i + 1) + " de " +
                                                std::to_string(FQuantidadeNotas));
        if (FQuantidadeNotas > 0) FStatusProgresso->setPrimaryStatusProgress((i + 1) * 100 / FQuantidadeNotas);
      } else {
        FStatusProgresso->setPrimaryStatusLabel("Arquivo: " + std::filesystem::path(a.FTexto).filename().string());
        FStatusProgresso->setPrimaryStatusProgress((i + 1) * 100 / wQtd);
      }
    }
    if (wCaptura) FIDPulvo = a.FIDPulvo;
    const TNotasAntes wAntes = ChavesEncenadas();
    const TMarcaLeitura wMarca = MarcaLeitura();
    try {
      ValidaArquivo(Trim(a.FTexto));
      if (FRegistroOK) {
        wFiltroTipoLan = GetTipoLan() ? GetTipoLan()->ItemIndex() : 0;
        DefineCdsFieldsImp();
        FFirstLanc = true;
        FCodIBGE_Emp = 0;
        SetRegistroCds();
      }
    } catch (const ESemMarcacaoXML&) {
      // A file without XML markup: no XML that failed to load, a file without notes of the layout.
      if (!wCaptura) RecusaSemNotas(Trim(a.FTexto));
      if (wSemTela) DescartaNotasDesde(wAntes);
    } catch (const std::exception& e) {
      ErroExtracao(e.what(), wCaptura ? std::string() : Trim(a.FTexto));
      if (wSemTela) DescartaNotasDesde(wAntes);
    }
    // (Capture runs hand note contents, not files, and tell each refusal by its document.)
    if (!wCaptura && !wArquivosCliente && LeuNada(wMarca)) RecusaSemNotas(Trim(a.FTexto));
  }
}

TImportacaoNFSeMGR::TMarcaLeitura TImportacaoNFSeMGR::MarcaLeitura() const {
  TMarcaLeitura w;
  const TInconsistencias_KVT* i = GetInconsistenciasKVT();
  w.Achados = i ? i->Count() : 0;
  w.Vistas = FNotasVistas;
  w.Encenadas = FImportacaoLancSer ? FImportacaoLancSer->GetSeqChave() : 0;
  return w;
}

bool TImportacaoNFSeMGR::LeuNada(const TMarcaLeitura& prAntes) const {
  const TMarcaLeitura w = MarcaLeitura();
  return w.Achados == prAntes.Achados && w.Vistas == prAntes.Vistas && w.Encenadas == prAntes.Encenadas;
}

void TImportacaoNFSeMGR::RecusaSemNotas(const std::string& prArquivo) {
  const std::string wLeiaute = FTipoISS > 0 ? " " + std::to_string(FTipoISS) : std::string();
  AddErroRecusa("Nenhuma nota do leiaute de NFS-e" + wLeiaute + " encontrada no arquivo \"" + prArquivo +
          "\": não foi importado. Confira se o arquivo é do leiaute do município da empresa.");
}

void TImportacaoNFSeMGR::CarregaArquivoXML(TXMLX_Doc& prDoc, const std::string& prArquivo) {
  const size_t i = static_cast<size_t>(FArquivoAtual);
  try {
    if (FLeituraAdiante && FListaAdiante && FArquivoAtual >= 0 && i < FListaAdiante->size() &&
        Trim((*FListaAdiante)[i].FTexto) == prArquivo && FLeituraAdiante->Carrega(i, prDoc))
      return;
    // Without the read-ahead, or a file that does not open: loaded here, with the reader's own message.
    prDoc.LoadFromFile(prArquivo);
  } catch (const std::exception& e) {
    if (SemMarcacaoXML(prArquivo)) throw ESemMarcacaoXML(e.what());
    throw;
  }
}

// ---- review

void TImportacaoNFSeMGR::ChamaProcessoTreeView() {
  TImportacao_Empresa_NFSe_MGR::ChamaProcessoTreeView();
  delete FCdsFieldsImp;
  FCdsFieldsImp = nullptr;
  PreencheListaDao();
  if (ConfirmaSemTelaNaRevisao()) {
    ConfirmaSemTela();
    return;
  }
  const bool wLinhas = (FDAOLancServ && FDAOLancServ->TemEncenados()) ||
                       (GetDAOLancServCanc() && GetDAOLancServCanc()->RecordCount() > 0);
  if (!wLinhas) {
    // What the run found (notes the company already has, refused files) is shown even when there
    // is nothing to confirm: the list is cleared when the run ends.
    if (GetInconsistenciasKVT()->Count() > 0) GetInconsistenciasKVT()->Execute();
    DlgWarOk(cMsgSemDadosImportacao);
    return;
  }
  // The review screen's objects, in the order it reads them.
  std::vector<TObjetoTela> wObjetos{TObjetoTela::Inteiro(FCodEmp),
                                    TObjetoTela::Inteiro(static_cast<long long>(FDataIni.Value)),
                                    TObjetoTela::Inteiro(static_cast<long long>(FDataFim.Value)),
                                    TObjetoTela(static_cast<TObject*>(nullptr)),
                                    TObjetoTela(GetInconsistenciasKVT()),
                                    TObjetoTela(static_cast<TComponent*>(GetEspecie())),
                                    TObjetoTela(static_cast<TComponent*>(GetTipoLan())),
                                    TObjetoTela(static_cast<TObject*>(nullptr)),
                                    TObjetoTela(static_cast<TObject*>(nullptr)),
                                    TObjetoTela(static_cast<TObject*>(nullptr)),
                                    TObjetoTela::Inteiro(GetTipoISS()),
                                    TObjetoTela(static_cast<TComponent*>(this)),
                                    TObjetoTela::Inteiro(FTipoISS)};
  std::vector<TComponent*> wDAO(FListaDAO.begin(), FListaDAO.end());
  TPackagesUtil::CarregaFormParamsObjListaDAO("TfrImportacaoNFSeTreeView", Owner() ? Owner() : this, wDAO, wObjetos,
                                              FListaDAO.empty() ? nullptr : FListaDAO.front());
}

void TImportacaoNFSeMGR::ConfirmaSemTela() {
  static constexpr const char* cClasse = "TUtilImportacao_Padrao_YK_Treeview";
  std::unique_ptr<TComponent> wUtil(TClassRegistry::CreateByName(cClasse, this));
  auto* u = dynamic_cast<TUtilImportacao_Padrao_Treeview*>(wUtil.get());
  if (!u) throw Exception(std::string("TImportacaoNFSeMGR.Execute: classe \"") + cClasse + "\" não encontrada!");
  u->SetTipoImportacaoAutomatica(FTipoImportacaoAutomatica);
  u->SetLimpaInconsistenciasImportacaoProp(false);
  u->SetListaDAO(FListaDAO);
  u->SetInconsistencias(GetInconsistenciasKVT());
  u->SetCodEmp(FCodEmp);
  u->SetSemTela(true);
  // The utility clears the session's staged rows itself, whether it confirms or fails.
  u->ExecutaImportacao();
  u->SetListaDAO({});
}

bool TImportacaoNFSeMGR::ExisteRegistroParaImportar() {
  BeforeAtualizarTabelasTemporarias();
  AtualizarDadosTabelasTemporarias();
  AtualizarChavesDependentesDeTabelasTemporarias();
  CarregaRegistrosDaosHugeFile();
  SetDadosFinais();
  PreencheListaDao();
  return FDAOLancServ && (FDAOLancServ->TemEncenados() ||
                          (GetDAOLancServCanc() && GetDAOLancServCanc()->RecordCount() > 0));
}

TUtilImportacao_Padrao_Treeview* TImportacaoNFSeMGR::GetUtilImportacao() {
  auto* u = new TUtilImportacao_Padrao_YK_Treeview(this);
  u->SetListaDAO(PreencheListaDao());
  return u;
}

}  // namespace escrita
