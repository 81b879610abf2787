// The inventory file import: see the header.

#include "import/stock/uImportacaoLancamentoInventarioMGR.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "core/uClasses_YK.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "entries/headers/Observacao.h"
#include "import/stock/uImportacaoLancamentoInventario.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uImportacaoLancamentoInventarioMGR_ {

const char* const cTelaRevisaoInventario = "TfrImportacaoSpedTreeView";
const char* const cTituloInventario = "Lançamentos de inventário";
// Values 1 to 9 are the layout's own; 10 to 17 are read when the line has them.
constexpr size_t cValoresInventario = 9;
constexpr size_t cCodigosPorGrupoInventario = 1499;
constexpr size_t cCodigosPorConsultaInventario = 200;
constexpr int cOrigemInventario = 124;
constexpr int cPacoteInventario = 2000;

std::string SemAspasInventario(const std::string& prTexto) { return StringReplace(prTexto, "\"", "", {rfReplaceAll}); }

// The reference YYYYMM of "MM/YYYY" (0 when it is not one).
int ReferenciaInventario(const std::string& prTexto) {
  const std::string t = Trim(SemAspasInventario(prTexto));
  if (t.size() != 7 || t[2] != '/') return 0;
  int m = 0, a = 0;
  if (!TryStrToInt(t.substr(0, 2), m) || !TryStrToInt(t.substr(3, 4), a) || m < 1 || m > 12 || a < 1900) return 0;
  return a * 100 + m;
}

// A referência YYYYMM of a date (0 for the empty date).
int ReferenciaData(TDateTime prData) {
  if (prData.IsEmpty()) return 0;
  int a, m, d;
  DecodeDate(prData, a, m, d);
  return a * 100 + m;
}

// The unit value at full precision ("2.5" and "2,5"); false when it is not a number.
bool ValorExatoInventario(const std::string& prTexto, double& prValor) {
  std::string t = Trim(SemAspasInventario(prTexto));
  if (t.empty()) {
    prValor = 0;
    return true;
  }
  Currency wConfere;
  if (LeValorArquivo(t, wConfere) != lvValido) return false;
  std::replace(t.begin(), t.end(), ',', '.');
  if (t[0] == '+') t.erase(0, 1);
  const auto r = std::from_chars(t.data(), t.data() + t.size(), prValor);
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

}  // namespace uImportacaoLancamentoInventarioMGR_

using namespace uImportacaoLancamentoInventarioMGR_;

TImportacaoLancamentoInventarioMGR::~TImportacaoLancamentoInventarioMGR() { Libera(); }

TImportacaoLancamentoInventarioMGR* TImportacaoLancamentoInventarioMGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoLancamentoInventarioMGR(prOwner);
  w->Inicializa();
  return w;
}

bool TImportacaoLancamentoInventarioMGR::Inicializa() {
  const bool w = TImportacao_EmpresaDataIniFim_Torvane_MGR::Inicializa();
  FObjListaDAOConsulta = nullptr;
  FObservacaoDAO = nullptr;
  FInventarioDAO = nullptr;
  FImportacaoInventario = nullptr;
  FListaParticipantes.reset();
  FIsProdutoUnico = false;
  return w;
}

void TImportacaoLancamentoInventarioMGR::Libera() {
  delete FImportacaoInventario;
  FImportacaoInventario = nullptr;
  delete FInventarioDAO;
  FInventarioDAO = nullptr;
  delete FObservacaoDAO;
  FObservacaoDAO = nullptr;
  delete FObjListaDAOConsulta;
  FObjListaDAOConsulta = nullptr;
  FListaParticipantes.reset();
}

// ---- the run's objects -------------------------------------------------------------------------

void TImportacaoLancamentoInventarioMGR::CriaDAONodos() {
  Libera();
  FRefIni = ReferenciaData(FDataIni);
  FRefFim = ReferenciaData(FDataFim);
  FObjListaDAOConsulta = new TObjListaDAOConsulta(nullptr);
  FObservacaoDAO = TObservacaoMGR::CreateMgr(nullptr, false, false, true);
  FObservacaoDAO->SetTipoVinculoObservacao(tvoDescricao);
  FObjListaDAOConsulta->Add(FObservacaoDAO);
  FInventarioDAO = TOKA_EMP_TMOVINVMGR::CreateMgr(nullptr, false, true);
  FInventarioDAO->SetDescricaoTreeViewImportacao(cTituloInventario);
  FInventarioDAO->SetedCodEmp(FCodEmp);
  // The stored rows of the period: a row stored before is held back by the review, never doubled
  // (in a session the review asks the database for them).
  FEmSessao = GetExecucaoDesassistida();
  if (FEmSessao)
    FInventarioDAO->PreparaSessao(FCodEmp, FRefFim > 0 ? FRefFim : FRefIni, cPacoteInventario);
  else
    FInventarioDAO->SetDAONotasExistentes(FCodEmp, FRefIni, FRefFim);
  FInventarioDAO->SetDAOObservacao(FObservacaoDAO);
  FImportacaoInventario = new TImportacaoLancamentoInventario(nullptr);
  FImportacaoInventario->SetOwner(this);
  FImportacaoInventario->SetDaoLancInventario(FInventarioDAO);
  FImportacaoInventario->SetDaoProduto(FInventarioDAO->GetDAOCadProdutos());
  FImportacaoInventario->SetDAOObservacao(FObservacaoDAO);
  // The company's chart of accounts and referential chart in force at the end of the period.
  {
    TTextoSQL q("SELECT FIRST 1 BDCODPLAPADRAO, BDCODPLAPADRAOREF FROM TEMPRESAS_REF WHERE BDCODEMP = ");
    q << FCodEmp;
    if (FRefFim > 0) q << " AND BDREFEMP <= " << FRefFim;
    q << " ORDER BY BDREFEMP DESC";
    const auto l = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
    FCodigoPlanoContas = l.empty() || l[0][0].IsNull() ? 0 : l[0][0].AsInteger();
    FPlanoReferencial = l.empty() || l[0][1].IsNull() ? 0 : l[0][1].AsInteger();
  }
  FImportacaoInventario->SetCodigoPlanoContas(FCodigoPlanoContas);
  FImportacaoInventario->SetPlanoReferencial(FPlanoReferencial);
  FListaParticipantes = std::make_unique<TStringList>();
  FListaParticipantes->SetOwnsObjects(true);
  FListaParticipantes->SetSorted(true);
  FListaDAO.clear();
  FListaSessao.clear();
  if (FEmSessao) FListaSessao = {FInventarioDAO};
  SetListaDAODependentes();
  SetListaDAOInconsistencias();
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CriaDAONodos();
}

void TImportacaoLancamentoInventarioMGR::SetListaDAODependentes() {
  FListaDAODependentes.clear();
  if (FObservacaoDAO && FInventarioDAO) FObservacaoDAO->AddListaDaoDependentes(FInventarioDAO);
  TImportacao_EmpresaDataIniFim_Torvane_MGR::SetListaDAODependentes();
}

// ---- the run -----------------------------------------------------------------------------------

void TImportacaoLancamentoInventarioMGR::Recusa(int prLinha, const std::string& prMotivo) {
  FInconsistencias->Add_Erro("Linha " + IntToStr(prLinha) + " do arquivo de inventário: " + prMotivo +
                             "; a linha não foi importada.");
}

void TImportacaoLancamentoInventarioMGR::SetDados(int prLinha, const std::vector<std::string>& v) {
  // A line of one value (an empty line) has nothing to import.
  if (v.size() < 2) {
    if (!Trim(v.empty() ? std::string() : v[0]).empty()) Recusa(prLinha, "1 valor, o leiaute pede 9");
    return;
  }
  if (v.size() < cValoresInventario) {
    Recusa(prLinha, IntToStr(static_cast<int>(v.size())) + " valores, o leiaute pede 9");
    return;
  }
  const int wRef = ReferenciaInventario(v[1]);
  if (wRef == 0) {
    Recusa(prLinha, "referência \"" + TrechoDoCampo(v[1]) + "\" não é um mês MM/AAAA");
    return;
  }
  if ((FRefIni > 0 && wRef < FRefIni) || (FRefFim > 0 && wRef > FRefFim)) return;

  // Every number first: a value that does not read keeps the whole line out.
  struct TValorLido {
    size_t Indice;
    const char* Nome;
    Currency Valor;
  };
  std::vector<TValorLido> wValores{{2, "quantidade", {}}, {4, "valor do ICMS", {}}, {5, "valor total", {}}};
  if (v.size() >= 11) wValores.push_back({10, "base do ICMS", {}});
  if (v.size() >= 17) wValores.push_back({16, "valor do item para o IR", {}});
  for (TValorLido& x : wValores) {
    const std::string t = Trim(SemAspasInventario(v[x.Indice]));
    const TLeituraValor l = LeValorArquivo(t, x.Valor);
    if (l != lvValido && l != lvVazio) {
      Recusa(prLinha, MotivoCampoRecusado(l, x.Nome, t));
      return;
    }
  }
  double wUnitario = 0, wST = -1;
  if (!ValorExatoInventario(v[3], wUnitario)) {
    Recusa(prLinha, MotivoCampoRecusado(lvNaoNumerico, "valor unitário", Trim(SemAspasInventario(v[3]))));
    return;
  }
  if (v.size() >= 13 && !ValorExatoInventario(v[12], wST)) {
    Recusa(prLinha, MotivoCampoRecusado(lvNaoNumerico, "valor do ICMS-ST", Trim(SemAspasInventario(v[12]))));
    return;
  }
  int wPosse = 0;
  const std::string wTextoPosse = Trim(SemAspasInventario(v[6]));
  if (!wTextoPosse.empty() && LeInteiroArquivo(wTextoPosse, wPosse) != lvValido) {
    Recusa(prLinha, MotivoCampoRecusado(lvNaoNumerico, "indicador de posse", wTextoPosse));
    return;
  }
  const std::string wConta = Trim(SemAspasInventario(v[8]));
  const std::string wDigitosConta = TString_KVT::GetRetornaSoNumeros(wConta);
  int wCodConta = 0;
  if (!wDigitosConta.empty() && !TryStrToInt(wDigitosConta.substr(0, 9), wCodConta)) wCodConta = 0;

  TImportacaoLancamentoInventario* w = FImportacaoInventario;
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetRefInvLay(wRef);
  w->SetCodProdArqLay(Trim(SemAspasInventario(v[0])));
  w->SetAltCodProdLay(0);
  w->SetQtdInvLay(wValores[0].Valor);
  w->SetVlrUnitInvLay(wUnitario);
  w->SetVlrICMSLay(wValores[1].Valor);
  w->SetVlrTotalInvLay(wValores[2].Valor);
  w->SetCodPosseLay(wPosse + 1);
  const std::string wDoc = TString_KVT::GetRetornaSoNumeros(SemAspasInventario(v[7]));
  const bool wTemDoc = !wDoc.empty() && wDoc.find_first_not_of('0') != std::string::npos;
  const std::string wCNPJ = wTemDoc ? TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wDoc) : std::string();
  w->SetCNPJTerLay(wTemDoc ? wCNPJ : std::string("#"));
  w->SetAltCodTerLay(-1);
  w->SetAltCodObsLay(0);
  w->SetCodCtaLay(wCodConta);
  w->SetContaCtaLay(wConta.empty() ? std::string("#") : wConta);
  if (v.size() >= 10) {
    const std::string wObs = Trim(SemAspasInventario(v[9]));
    if (!wObs.empty()) w->SetNomeObsLay(wObs);
  }
  if (v.size() >= 11) w->SetBaseICMSLay(wValores[3].Valor);
  if (v.size() >= 12) w->SetCSTICMSLay(Trim(TString_KVT::GetTiraTodosSinais(SemAspasInventario(v[11]))));
  if (v.size() >= 13) w->SetVlrICMSSTLay(wST);
  if (v.size() >= 17) w->SetVlrItemIRLay(wValores.back().Valor);
  w->SetCodTipoLay(cOrigemInventario);
  w->SetCodigoPlanoContas(FCodigoPlanoContas);
  w->SetPlanoReferencial(FPlanoReferencial);
  if (wTemDoc && FListaParticipantes->IndexOf(wCNPJ) < 0) {
    auto* p = new TLayoutKVTVinculoPart;
    p->FCNPJTer = wCNPJ;
    FListaParticipantes->AddObject(wCNPJ, p);
  }
  w->SetRegistro();
}

void TImportacaoLancamentoInventarioMGR::Execute() {
  FInterrompido = false;
  FLinhasLidas = 0;
  TImportacao_EmpresaDataIniFim_Torvane_MGR::Execute();
  CriaDAONodos();
  SetCriaBarra(nullptr, 3);
  if (FStatus) FStatus->setPrimaryStatusLabel("Extraindo lançamentos de inventário, aguarde...");
  const int wTotal = FSLArquivo.GetCount();
  try {
    for (FSLArquivo.First(); !FSLArquivo.FEof; FSLArquivo.Next()) {
      if (Cancelado()) {
        FInterrompido = true;
        break;
      }
      ++FLinhasLidas;
      SetDados(FLinhasLidas, TString_KVT::Split(FSLArquivo.GetStr(), ','));
      if (FEmSessao) FInventarioDAO->GravaPacote(false);
      if (FStatus && wTotal > 0) FStatus->setPrimaryStatusProgress(static_cast<int>(FLinhasLidas * 100LL / wTotal));
    }
    // A run stopped by the user stores nothing: half a file is never reviewed.
    if (FInterrompido) {
      FInventarioDAO->pLimparDao();
      if (FEmSessao) DescartaSessao();
    } else {
      if (FEmSessao) FInventarioDAO->GravaPacote(true);
      VincularProdutosLancamentos();
      ChamaProcessoTreeView();
    }
  } catch (...) {
    SetFinalizaBarra();
    if (FEmSessao) DescartaSessao();
    throw;
  }
  SetFinalizaBarra();
}

void TImportacaoLancamentoInventarioMGR::VincularProdutosLancamentos() {
  if (FEmSessao) {
    VincularProdutosSessao();
    return;
  }
  TDAOFactory* p = FInventarioDAO->GetDAOCadProdutos();
  if (!p || FInventarioDAO->IsEmpty()) return;
  // One code of the file is one product of the registry (the first by its code when several share it).
  std::map<std::string, int> wProdutos;
  for (p->First(); !p->Eof(); p->Next()) {
    const std::string wCodigo = Trim(TDAOFactory::CampoTexto(p, "BDCODSAIDA"));
    int wProd = 0;
    if (wCodigo.empty() || !TryStrToInt(Trim(TDAOFactory::CampoTexto(p, "BDCODPROD")), wProd) || wProd <= 0) continue;
    auto it = wProdutos.find(wCodigo);
    if (it == wProdutos.end()) wProdutos.emplace(wCodigo, wProd);
    else if (!FIsProdutoUnico && wProd < it->second) it->second = wProd;
  }
  TOKA_EMP_TMOVINVMGR& d = *FInventarioDAO;
  for (d.First(); !d.Eof(); d.Next()) {
    const auto it = wProdutos.find(Trim(TDAOFactory::CampoTexto(&d, "BDCODPRODARQ")));
    if (it == wProdutos.end()) continue;
    d.Edit();
    d.SetCODPROD(it->second);
    if (TField* f = d.FindField("BDCODPRODVINC")) f->SetAsInteger(it->second);
    d.Post();
  }
}

TTextoSQL TImportacaoLancamentoInventarioMGR::CondicaoVinculoProdutos(int prCodEmp,
                                                                     const std::vector<std::string>& prCodigos) {
  TTextoSQL w("BDCODEMP = ");
  w << prCodEmp << " AND (";
  for (size_t i = 0; i < prCodigos.size(); ++i) {
    if (i == 0) w << "BDCODPROD IN (";
    else if (i % cCodigosPorGrupoInventario == 0) w << ") OR BDCODPROD IN (";
    else w << ", ";
    w.Literal(prCodigos[i]);
  }
  w << "))";
  return w;
}

void TImportacaoLancamentoInventarioMGR::VerificaVinculoProd() {
  TOKA_EMP_TMOVINVMGR& d = *FInventarioDAO;
  if (d.IsEmpty()) return;
  std::set<std::string> wCodigos;
  for (d.First(); !d.Eof(); d.Next())
    if (d.GetCODPROD() > 0) wCodigos.insert(IntToStr(d.GetCODPROD()));
  std::set<std::string> wVinculados;
  // The database tests each candidate row against every code of the condition: past a few hundred
  // codes (rows times codes: 8,000 lines took 6 s) the company's linked codes are read once instead.
  if (!wCodigos.empty()) {
    TTextoSQL q("SELECT BDCODPROD FROM TCADPRO_VINC WHERE ");
    if (wCodigos.size() <= cCodigosPorConsultaInventario)
      q << CondicaoVinculoProdutos(FCodEmp, std::vector<std::string>(wCodigos.begin(), wCodigos.end()));
    else
      q << "BDCODEMP = " << FCodEmp;
    for (const auto& l : TConexaoBanco::Atual().ConsultaSQL(q.Texto())) {
      std::string c = Trim(l[0].AsStringDef());
      if (wCodigos.count(c)) wVinculados.insert(std::move(c));
    }
  }
  // Unattended, nobody completes the row in the review: it is not staged (an inventory row without its
  // product would be stored as it is).
  const bool wDescarta = GetExecucaoDesassistida();
  for (d.First(); !d.Eof();) {
    if (d.GetCODPROD() > 0 && wVinculados.count(IntToStr(d.GetCODPROD()))) {
      d.Next();
      continue;
    }
    FInconsistencias->Add_Atencao("Não foi possível vincular o produto da nota: " + IntToStr(d.GetCHAVE()));
    if (wDescarta) {
      d.Delete();
      continue;
    }
    d.Edit();
    d.SetCODPROD(0);
    d.Post();
    d.Next();
  }
}

// ---- the rows staged in the session -------------------------------------------------------------

void TImportacaoLancamentoInventarioMGR::VincularProdutosSessao() {
  // One code of the file is one product of the registry: the lowest of those sharing the output code
  // (the first by its code with one product per code); a code that is not a positive number is none.
  // Each row asks the registry by its index on the company and the output code.
  TTextoSQL wProduto("(select ");
  if (FIsProdutoUnico) wProduto << "cast(min(trim(P.BDCODPROD)) as integer)";
  else wProduto << "min(cast(trim(P.BDCODPROD) as integer))";
  wProduto << " from TCADPRO_VINC P where P.BDCODEMP = " << FCodEmp
           << " and P.BDCODSAIDA = S.BDCODPRODARQ and trim(P.BDCODPROD) similar to '0*[1-9][0-9]{0,8}')";
  // The linked product for the review in the same update (each row changed once): a row the
  // registry links nothing to keeps the one it had.
  TTextoSQL w("update ");
  w.Identificador(FInventarioDAO->GetTableName()) << " S set S.BDCODPROD = " << wProduto
                                                  << ", S.BDCODPRODVINC = coalesce(" << wProduto
                                                  << ", S.BDCODPRODVINC) where S.BDSESSAO = "
                                                  << FInventarioDAO->GetSessaoImp()
                                                  << " and S.BDCODPRODARQ is not null and S.BDCODPRODARQ <> ''";
  TConexaoBanco::Atual().ExecSQL(w.Texto());
  // A row staged with its product and without a code of the file: its own product is the linked one.
  TTextoSQL v("update ");
  v.Identificador(FInventarioDAO->GetTableName()) << " set BDCODPRODVINC = BDCODPROD where BDSESSAO = "
                                                  << FInventarioDAO->GetSessaoImp()
                                                  << " and BDCODPROD is not null and (BDCODPRODARQ is null or "
                                                     "BDCODPRODARQ = '')";
  TConexaoBanco::Atual().ExecSQL(v.Texto());
}

void TImportacaoLancamentoInventarioMGR::VincularParticipantesSessao() {
  if (!FListaParticipantes || FListaParticipantes->Count() == 0) return;
  std::vector<std::pair<std::string, std::string>> wPares;
  for (int i = 0; i < FListaParticipantes->Count(); ++i)
    if (auto* r = dynamic_cast<TLayoutKVTVinculoPart*>(FListaParticipantes->Objects(i)); r && !r->FCNPJTer.empty())
      wPares.emplace_back("CNPJ", r->FCNPJTer);
  const std::string wPedido = TYKMetodosClient::MontaPedidoVincPart(wPares);
  if (wPedido.empty()) return;
  TConexaoBanco& c = TConexaoBanco::Atual();
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&c);
  for (const auto& p : TYKMetodosClient::LeRespostaVincPart(wCliente->GetObjetoVincPart(wPedido))) {
    int wCodTer = 0;
    if (!p.TemCGCTer || p.CGCTer.empty() || !TryStrToInt(Trim(p.CodTer), wCodTer)) continue;
    if (FInconsistencias) FInconsistencias->SubstituiTextoMensagens("*NOMEPART(" + p.CGCTer + ")", p.NomeTer);
    TTextoSQL w("update ");
    w.Identificador(FInventarioDAO->GetTableName()) << " set BDCODTER = " << wCodTer << ", BDNOMETER = ";
    w.Literal(p.NomeTer.substr(0, 100)) << " where BDSESSAO = " << FInventarioDAO->GetSessaoImp() << " and BDCNPJ = ";
    w.Literal(p.CGCTer);
    c.ExecSQL(w.Texto());
  }
}

void TImportacaoLancamentoInventarioMGR::VerificaVinculoProdSessao() {
  // A row whose product the registry does not hold is told and, unattended, not staged: nobody
  // completes it in the review.
  TConexaoBanco& c = TConexaoBanco::Atual();
  TTextoSQL wCond(" S where S.BDSESSAO = ");
  wCond << FInventarioDAO->GetSessaoImp()
        << " and (coalesce(S.BDCODPROD, 0) <= 0 or not exists (select 1 from TCADPRO_VINC P where P.BDCODEMP = "
        << FCodEmp << " and P.BDCODPROD = cast(S.BDCODPROD as varchar(60))))";
  TTextoSQL q("select -S.BDCHAVE from ");
  q.Identificador(FInventarioDAO->GetTableName()) << wCond << " order by 1";
  const auto wSemProduto = c.ConsultaSQL(q.Texto());
  if (wSemProduto.empty()) return;
  for (const auto& l : wSemProduto)
    FInconsistencias->Add_Atencao("Não foi possível vincular o produto da nota: " + l[0].AsStringDef());
  TTextoSQL d("delete from ");
  d.Identificador(FInventarioDAO->GetTableName()) << wCond;
  c.ExecSQL(d.Texto());
}

void TImportacaoLancamentoInventarioMGR::ChamaProcessoTreeView() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::ChamaProcessoTreeView();
  if (!FInventarioDAO) return;
  auto wSemLinhas = [this]() { return FEmSessao ? FInventarioDAO->GetQtdSessao() == 0 : FInventarioDAO->IsEmpty(); };
  if (!wSemLinhas()) {
    if (FStatus) FStatus->setPrimaryStatusLabel("Vinculando os participantes aos movimentos, aguarde...");
    if (FEmSessao) {
      VincularParticipantesSessao();
      VerificaVinculoProdSessao();
    } else {
      TVinculoParticipanteServidor::VincularParticipante(FInventarioDAO, FListaParticipantes.get(), FInconsistencias);
      VerificaVinculoProd();
    }
  }
  if (wSemLinhas()) {
    FImportacaoVazia = true;
    if (!GetExecucaoDesassistida()) DlgInfOk("Não há dados a serem importados!");
    return;
  }
  FImportacaoVazia = false;
  FListaDAO = {FInventarioDAO};
  const TObjetoTela wVazio(static_cast<TComponent*>(nullptr));
  TPackagesUtil::CarregaFormParamsObjListaDAO(
      cTelaRevisaoInventario, GetDonoExecucao() ? GetDonoExecucao() : Owner(), {FInventarioDAO},
      {TObjetoTela::Inteiro(FCodEmp), TObjetoTela(FInconsistencias), TObjetoTela(static_cast<TComponent*>(this)),
       wVazio, TObjetoTela::Inteiro(0)},
      FInventarioDAO);
}

}  // namespace escrita
