// The registry text imports: see the header.

#include "import/other/uImportacaoCadInfComplementaresMGR.h"

#include "entries/headers/OKA_BASE_TCADINFCOM.h"
#include "entries/headers/Observacao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uImportacaoCadInfComplementaresMGR_ {

constexpr int cOrigemInfCom = 129;
constexpr int cOrigemObservacao = 128;

std::string SemAspasCad(const std::string& prTexto) { return StringReplace(prTexto, "\"", "", {rfReplaceAll}); }

}  // namespace uImportacaoCadInfComplementaresMGR_

using namespace uImportacaoCadInfComplementaresMGR_;

// ---- the shared run ----------------------------------------------------------------------------

void TImportacaoCadTextoMGR::EnviaPacote() {
  TDAOFactory* d = GetRegistroDAO();
  d->CommitRetanning();
  d->pLimparDao();
  FContadorPacote = 0;
  PacoteEnviado();
}

int TImportacaoCadTextoMGR::GetLinhasPreparadas() const {
  TDAOFactory* d = GetRegistroDAO();
  if (!d) return 0;
  if (!d->GetHugeFileForTpIntegracao() || d->GetSessaoImp() <= 0) return d->RecordCount();
  TTextoSQL w("SELECT COUNT(*) FROM ");
  w.Identificador(d->GetTableName()) << " WHERE BDSESSAO = " << d->GetSessaoImp();
  return TConexaoBanco::Atual().ValorSQL(w.Texto()).AsInteger() + d->RecordCount();
}

void TImportacaoCadTextoMGR::Execute() {
  FInterrompido = false;
  FLinhasLidas = 0;
  FContadorPacote = 0;
  TImportacao_EmpresaDataIniFim_Torvane_MGR::Execute();
  CriaDAONodos();
  SetCriaBarra(nullptr, 3);
  if (FStatus) FStatus->setPrimaryStatusLabel(GetRotulo());
  TDAOFactory* d = GetRegistroDAO();
  const int wTotal = FSLArquivo.GetCount();
  try {
    for (FSLArquivo.First(); !FSLArquivo.FEof; FSLArquivo.Next()) {
      if (Cancelado()) {
        FInterrompido = true;
        break;
      }
      ++FLinhasLidas;
      const std::string wLinha = FSLArquivo.GetStr();
      if (Trim(wLinha).empty()) continue;
      LinhaNaoVazia();
      std::vector<std::string> v = TString_KVT::Split(wLinha, ',');
      for (std::string& x : v) x = SemAspasCad(x);
      std::string wMotivo;
      if (v.size() < GetValoresMinimos())
        wMotivo = IntToStr(static_cast<int>(v.size())) + (v.size() == 1 ? " valor" : " valores") + ", o leiaute pede " +
                  IntToStr(static_cast<int>(GetValoresMinimos()));
      else
        wMotivo = SetDados(FLinhasLidas, v);
      if (!wMotivo.empty()) {
        FInconsistencias->Add_Erro("Linha " + IntToStr(FLinhasLidas) + ": " + wMotivo + "; a linha não foi importada.");
        continue;
      }
      if (++FContadorPacote >= d->GetPacketRecords() && d->GetPacketRecords() > 0) EnviaPacote();
      if (FStatus && wTotal > 0) FStatus->setPrimaryStatusProgress(static_cast<int>(FLinhasLidas * 100LL / wTotal));
    }
    if (FInterrompido) {
      // Stopped by the user: nothing of the run is left staged.
      DescartaSessao();
    } else {
      EnviaPacote();
      ChamaProcessoTreeView();
    }
  } catch (...) {
    DescartaSessao();
    SetFinalizaBarra();
    throw;
  }
  SetFinalizaBarra();
}

void TImportacaoCadTextoMGR::ChamaProcessoTreeView() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::ChamaProcessoTreeView();
  TDAOFactory* d = GetRegistroDAO();
  if (!d || GetLinhasPreparadas() == 0) {
    FImportacaoVazia = true;
    if (!GetExecucaoDesassistida()) DlgInfOk("Não há dados a serem importados!");
    return;
  }
  FImportacaoVazia = false;
  FListaDAO = {d};
  const TObjetoTela wVazio(static_cast<TComponent*>(nullptr));
  TPackagesUtil::CarregaFormParamsObjListaDAO(GetTelaRevisao(), GetDonoExecucao() ? GetDonoExecucao() : Owner(), {d},
                                              {TObjetoTela::Inteiro(FCodEmp), wVazio, TObjetoTela(FInconsistencias)}, d);
}

// ---- complementary information -----------------------------------------------------------------

TImportacaoCadInfComplementaresMGR::~TImportacaoCadInfComplementaresMGR() { Libera(); }

TImportacaoCadInfComplementaresMGR* TImportacaoCadInfComplementaresMGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoCadInfComplementaresMGR(prOwner);
  w->Inicializa();
  return w;
}

bool TImportacaoCadInfComplementaresMGR::Inicializa() {
  const bool w = TImportacaoCadTextoMGR::Inicializa();
  FObjListaDAOConsulta = nullptr;
  FCadInfComDAO = nullptr;
  FImportacaoInfCom = nullptr;
  return w;
}

void TImportacaoCadInfComplementaresMGR::Libera() {
  delete FImportacaoInfCom;
  FImportacaoInfCom = nullptr;
  delete FCadInfComDAO;
  FCadInfComDAO = nullptr;
  delete FObjListaDAOConsulta;
  FObjListaDAOConsulta = nullptr;
  FNoPacote.clear();
}

TDAOFactory* TImportacaoCadInfComplementaresMGR::GetRegistroDAO() const { return FCadInfComDAO; }

void TImportacaoCadInfComplementaresMGR::CriaDAONodos() {
  Libera();
  FObjListaDAOConsulta = new TObjListaDAOConsulta(nullptr);
  FCadInfComDAO = TOKA_BASE_TCADINFCOMMGR::CreateMgr(nullptr, true, true, true);
  FCadInfComDAO->SetDescricaoTreeViewImportacao("Informações complementares");
  FObjListaDAOConsulta->Add(FCadInfComDAO);
  FImportacaoInfCom = new TImportacaoInfComplementar(FCadInfComDAO);
  FListaSessao = {FCadInfComDAO};
  TImportacaoCadTextoMGR::CriaDAONodos();
}

std::string TImportacaoCadInfComplementaresMGR::SetDados(int, const std::vector<std::string>& v) {
  const std::string wCodigo = v[0];
  const std::string wTexto = v[1];
  if (Trim(wTexto).empty()) return "texto da informação complementar vazio";
  // The rows of the packet not yet sent: the same code and text is staged once.
  const std::string wChave = Trim(wCodigo) + '\x1f' + Trim(StringReplace(wTexto, "  ", " ", {rfReplaceAll}));
  if (!FNoPacote.insert(wChave).second) return {};
  TImportacaoInfComplementar& w = *FImportacaoInfCom;
  w.InicializaVariaveis();
  if (FCodEmp > 0) w.SetCodEmpLay(FCodEmp);
  w.SetCodInfComLay(wCodigo);
  w.SetDescInfComLay(wTexto);
  w.SetCodTipoLay(cOrigemInfCom);
  w.SetRegistro(false);
  return {};
}

// ---- observations ------------------------------------------------------------------------------

TImportacaoCadObservacaoMGR::~TImportacaoCadObservacaoMGR() { Libera(); }

TImportacaoCadObservacaoMGR* TImportacaoCadObservacaoMGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoCadObservacaoMGR(prOwner);
  w->Inicializa();
  return w;
}

bool TImportacaoCadObservacaoMGR::Inicializa() {
  const bool w = TImportacaoCadTextoMGR::Inicializa();
  FObjListaDAOConsulta = nullptr;
  FObservacaoDAO = nullptr;
  FImportacaoObs = nullptr;
  FCodigoObservacao = 0;
  return w;
}

void TImportacaoCadObservacaoMGR::Libera() {
  delete FImportacaoObs;
  FImportacaoObs = nullptr;
  delete FObservacaoDAO;
  FObservacaoDAO = nullptr;
  delete FObjListaDAOConsulta;
  FObjListaDAOConsulta = nullptr;
}

TDAOFactory* TImportacaoCadObservacaoMGR::GetRegistroDAO() const { return FObservacaoDAO; }

void TImportacaoCadObservacaoMGR::CriaDAONodos() {
  Libera();
  FCodigoObservacao = 0;
  FObjListaDAOConsulta = new TObjListaDAOConsulta(nullptr);
  FObservacaoDAO = TObservacaoMGR::CreateMgr(nullptr, true, true, true);
  FObservacaoDAO->SetDescricaoTreeViewImportacao("Observações");
  FObjListaDAOConsulta->Add(FObservacaoDAO);
  FImportacaoObs = new TImportacaoObservacao();
  FImportacaoObs->SetObservacaoMGR(FObservacaoDAO);
  FListaSessao = {FObservacaoDAO};
  TImportacaoCadTextoMGR::CriaDAONodos();
}

std::string TImportacaoCadObservacaoMGR::SetDados(int, const std::vector<std::string>& v) {
  // The code follows the non-blank lines, a refused one too.
  const int wCodigo = FCodigoObservacao;
  int wTipo = 0;
  const TLeituraValor l = LeInteiroArquivo(v[2], wTipo);
  if (l != lvValido) return MotivoCampoRecusado(l, "tipo da observação", Trim(v[2]));
  if (Trim(v[1]).empty()) return "texto da observação vazio";
  TImportacaoObservacao& w = *FImportacaoObs;
  w.InicializaVariaveis();
  w.SetCodObsLay(wCodigo);
  w.SetCodExpLay(v[0]);
  w.SetCodEmpLay(FCodEmp);
  w.SetNomeObsLay(v[1]);
  w.SetTipoObsLay(wTipo);
  w.SetCodTipoLay(cOrigemObservacao);
  w.SetRegistro();
  return {};
}

void TImportacaoCadObservacaoMGR::AtualizarDadosTabelasTemporarias() {
  TImportacaoCadTextoMGR::AtualizarDadosTabelasTemporarias();
  if (FStatus) FStatus->setPrimaryStatusLabel("Carregando dados da observação");
  if (FObservacaoDAO) FObservacaoDAO->AtualizarDadosServidor(false);
}

}  // namespace escrita
