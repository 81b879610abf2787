// The item lines of the SPED importer's goods documents: the fiscal item line written through the
// item writer of the document's side, the C170 and C175 items, the C190 analytic lines (item lines,
// C190 rows, the note discount shared among the lines, the company's base reduction) and C191.

#include <cctype>
#include <set>

#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uUnidadeMedidaDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/Observacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uVarAliqICMS.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TC190.h"
#include "import/framework/uImportacaoA170.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoItemLancamentoServico.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/writers/uImportacaoC190Padrao.h"
#include "import/writers/uImportacaoC197Padrao.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/ImportacaoFatConv.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoSpedMGRItens_ {

// A value given (the -1 marker and negatives count as nothing).
Currency Positivo(Currency prValor) { return prValor > Currency(0) ? prValor : Currency(); }

// The situation codes whose ICMS base may differ from the accounting value.
bool BaseDiferentePermitida(int prCST) {
  static const std::set<int> cCodigos{10, 20, 30, 40, 41, 50, 51, 60, 61, 70, 90};
  return cCodigos.count(prCST) > 0;
}

// The situation code of an item line: "090" when the base differs from the accounting value and the
// code's last two digits do not allow it; a code without digits stays.
std::string CSTValidaAjustada(const std::string& prCST, Currency prBase, Currency prVlrCont) {
  std::string d;
  for (char c : prCST)
    if (std::isdigit(static_cast<unsigned char>(c))) d += c;
  if (d.empty()) return prCST;
  if (d.size() > 2) d = d.substr(d.size() - 2);
  if (prBase != prVlrCont && !BaseDiferentePermitida(std::atoi(d.c_str()))) return "090";
  return prCST;
}

// The ICMS base of the line as read, completed with IPI and ST unless the accounting value already
// exceeds the base by them; for exits, a difference of exactly the IPI puts the IPI back.
Currency BaseOriginal(const TLancamentoItemEntSaiFields& f, bool prSaida) {
  const Currency wBase = Positivo(f.FBaseImcsOriginal), wIPI = Positivo(f.FIPIOriginal), wST = Positivo(f.FSTOriginal);
  Currency d;
  if (wBase > Currency(0)) d = Positivo(Positivo(f.FVlrContOriginal) - wBase);
  if (d <= Currency(0) || wIPI + wST <= Currency(0)) return wBase + wIPI + wST;
  if (prSaida && d == wIPI) return wBase + wIPI;
  return wBase;
}

// The item writer writes each record on a line of its own while the object lives (also when the
// write fails: the next document merges its lines again).
class TLinhaPorRegistro {
public:
  TLinhaPorRegistro(TImportacaoItemLancamentoEntSai& prItem, bool prLigado) : FItem(prItem) {
    FItem.SetLinhaPorRegistro(prLigado);
  }
  ~TLinhaPorRegistro() { FItem.SetLinhaPorRegistro(false); }
  TLinhaPorRegistro(const TLinhaPorRegistro&) = delete;
  TLinhaPorRegistro& operator=(const TLinhaPorRegistro&) = delete;

private:
  TImportacaoItemLancamentoEntSai& FItem;
};

}  // namespace uImportacaoSpedMGRItens_

using namespace uImportacaoSpedMGRItens_;

int TImportacaoSpedMGR::GetNaturezaCFOP(const std::string& prCFOP) {
  std::string d;
  for (char c : Trim(prCFOP))
    if (!std::ispunct(static_cast<unsigned char>(c))) d += c;
  if (d.empty() || d.size() > 7 || d.find_first_not_of("0123456789") != std::string::npos) return 0;
  d.append(7 - d.size(), '0');
  return std::atoi(d.c_str());
}

void TImportacaoSpedMGR::CriaGerenciadoresItens() {
  // The natures the item writers read.
  TNaturezaOperacaoMGR* N = Guarda(TNaturezaOperacaoMGR::CreateMGR(this, false));
  N->CommandText("select * from OKA_BASE_TNATOP");
  auto wProdutos = [](TLancamentoItemPadraoMGR* prItem) {
    return dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(prItem->GetDaoAgregado("TOKA_EMP_TMOVPROPADRAOMGR"));
  };
  // Entries: items, their product lines and C190 rows held with the headers for the review.
  FLancamentoItemEntradaDAO = TLancamentoItemEntradaMGR::CreateMgr(FLancamentoEntradaDAO, true, true);
  FLancamentoEntradaDAO->AddAggregateDAO(FLancamentoItemEntradaDAO);
  FLancamentoItemEntradaDAO->SetDAONaturezaOperacao(N);
  FC190EntDAO = TOKA_EMP_TC190ENTMGR::CreateMgr(FLancamentoItemEntradaDAO, true, true);
  FLancamentoItemEntradaDAO->AddAggregateDAO(FC190EntDAO);
  FImportacaoItemLancamentoEntrada = Guarda(new TImportacaoItemLancamentoEntrada(this));
  FImportacaoItemLancamentoEntrada->SetDAOItem(FLancamentoItemEntradaDAO);
  FImportacaoItemLancamentoEntrada->SetDAOLancPadrao(FLancamentoEntradaDAO);
  // The item lines find the observation of their code among the run's (staged) ones.
  FImportacaoItemLancamentoEntrada->SetDAOObservacao(FObservacaoDAO);
  FImportacaoMovProEnt = Guarda(new TImportacaoMovProEnt(this));
  FImportacaoMovProEnt->SetDAOMovProd(wProdutos(FLancamentoItemEntradaDAO));
  FImportacaoMovProEnt->SetImportacaoItemPadrao(FImportacaoItemLancamentoEntrada);
  FImportacaoMovProEnt->SetDAOUnidadeMedida(nullptr);
  // Exits: items, product lines and C190 rows in the exits' session, flushed with their headers.
  FLancamentoItemSaidaDAO = TLancamentoItemSaidaMGR::CreateMgr(FLancamentoSaidaDAO, true, true, true);
  FLancamentoSaidaDAO->AddAggregateDAO(FLancamentoItemSaidaDAO);
  FLancamentoItemSaidaDAO->SetDAONaturezaOperacao(N);
  FLancamentoItemSaidaDAO->CommandText(TLancamentoItemSaidaMGR::GetSQLImportacao(true));
  if (TDAOFactory* p = FLancamentoItemSaidaDAO->GetDaoAgregado("TOKA_EMP_TMOVPROSAIMGR"))
    p->CommandText(TOKA_EMP_TMOVPROSAIMGR::GetSQLImportacaoSessao());
  FC190SaiDAO = TOKA_EMP_TC190SAIMGR::CreateMgr(FLancamentoItemSaidaDAO, true, true, true);
  FLancamentoItemSaidaDAO->AddAggregateDAO(FC190SaiDAO);
  // The rows by rate of a coupon's item line of one nature sold at several rates (C850), staged
  // with its exit and copied by the exits' commit.
  {
    auto* V = TOKA_EMP_TMOVSAIVARALIQMGR::CreateMgr(FLancamentoItemSaidaDAO, false, true, true);
    FLancamentoItemSaidaDAO->AddAggregateDAO(V);
    V->SetMasterFields("BDCODEMP;BDCHAVE;BDORDEM");
  }
  {
    std::function<void(TComponent*)> wSessao = [&](TComponent* prDono) {
      if (auto* d = dynamic_cast<TDAOFactory*>(prDono); d && d->GetHugeFileForTpIntegracao())
        d->SetSessaoImp(FLancamentoSaidaDAO->GetSessaoImp());
      for (int k = 0; k < prDono->ComponentCount(); ++k) wSessao(prDono->Components(k));
    };
    wSessao(FLancamentoItemSaidaDAO);
  }
  FImportacaoItemLancamentoSaida = Guarda(new TImportacaoItemLancamentoSaida(this));
  FImportacaoItemLancamentoSaida->SetDAOItem(FLancamentoItemSaidaDAO);
  FImportacaoItemLancamentoSaida->SetDAOLancPadrao(FLancamentoSaidaDAO);
  FImportacaoItemLancamentoSaida->SetDAOObservacao(FObservacaoDAO);
  // Only the C850 lines gather rows by rate, each coupon's until its breakdown at the coupon's end
  // (a C190 line keeps the rate the file gives it).
  FImportacaoItemLancamentoSaida->SetAcumulaPorAliquota(false);
  FImportacaoItemLancamentoSaida->SetAcumulaAteQuebra(true);
  FImportacaoMovProSai = Guarda(new TImportacaoMovProSai(this));
  FImportacaoMovProSai->SetDAOMovProd(wProdutos(FLancamentoItemSaidaDAO));
  FImportacaoMovProSai->SetImportacaoItemPadrao(FImportacaoItemLancamentoSaida);
  FImportacaoMovProSai->SetDAOUnidadeMedida(nullptr);
  FImportacaoMovProEnt->SetLevaICMSDesoneradoNoDesconto(topEntrada, FAcoesInconsistenciaDAO, -1);
  FImportacaoMovProSai->SetLevaICMSDesoneradoNoDesconto(topSaida, FAcoesInconsistenciaDAO, -1);
  // The C190 writers of both sides.
  FImportacaoC190Ent = std::make_unique<TImportacaoC190ENT>(this);
  FImportacaoC190Ent->SetDAOC190(FC190EntDAO);
  FImportacaoC190Ent->SetImportacaoMovItem(FImportacaoItemLancamentoEntrada);
  FImportacaoC190Sai = std::make_unique<TImportacaoC190SAI>(this);
  FImportacaoC190Sai->SetDAOC190(FC190SaiDAO);
  FImportacaoC190Sai->SetImportacaoMovItem(FImportacaoItemLancamentoSaida);
}

// ---- The item line --------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosItemLancamento(bool prVlrContabAjustado) {
  TLancamentoItemEntSaiFields* f = FLancamentoItemEntSaiFields;
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  // A side other than entry or exit has no item writer.
  if (!f || !r || (r->FIndOper != 0 && r->FIndOper != 1)) return;
  if (FIsServicoC100) {
    // The service line of a model-99 document: one per company, key, nature (the writer adds the
    // values of a nature already on the entry).
    TImportacaoItemLancamentoServico* T = FImportacaoItemLancamentoServico;
    if (!T || f->FChave <= 0) return;
    T->InicializaVariaveis();
    T->SetCodEmpLay(FCodEmp);
    T->SetChaveLay(f->FChave);
    T->SetCodNatLay(f->FCODNAT);
    T->SetVlrICMSLay(f->FVLRICMS);
    T->SetVlrContabLay(f->FVLRCONTAB);
    T->SetDescontoLay(f->FDESCONTO);
    T->SetVlrFrete(f->FVLRFRETE);
    T->SetRegistro(true, true, true, false);
    f->FORDEM = OrdemItemServico(f->FChave);
    CheckWriteLancamentoServico(false, FServicosEscritos);
    return;
  }
  const bool wSaida = r->FIndOper == 1;
  TImportacaoItemLancamentoEntSai* w =
      wSaida ? static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoSaida)
             : static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoEntrada);
  if (!w) return;
  w->InicializaVariaveis();
  // A line without product lines has no other taxes, PIS, COFINS nor FCP to add up: 0 (a C191
  // gives its FCP).
  if (!FPossuiProdutos) {
    w->SetOutrosImpLay(Currency());
    w->SetVlrFCPLay(Currency());
    w->SetVlrPISLay(Currency());
    w->SetVlrCofinsLay(Currency());
  }
  w->SetCodEmpLay(FCodEmp);
  w->SetChaveLay(f->FChave);
  w->SetCodNatLay(f->FCODNAT);
  w->SetAliqICMSLay(f->FALIQICMS);
  w->SetAliqSTLay(f->FALIQST);
  w->SetBaseICMSLay(f->FBASEICMS);
  w->SetBaseIPILay(f->FBASEIPI);
  w->SetBaseSTLay(f->FBASEST);
  w->SetIsentasICMSLay(f->FISENTASICMS);
  w->SetIsentasIPILay(f->FISENTASIPI);
  w->SetOutrasICMSLay(f->FOUTRASICMS);
  w->SetOutrasIPILay(f->FOUTRASIPI);
  w->SetVlrIPILay(f->FVLRIPI);
  // An entry's ST of a nature that is no return was withheld on entry.
  TImportacaoItemLancamentoEntrada* e = wSaida ? nullptr : FImportacaoItemLancamentoEntrada;
  if (e && f->FVLRST > Currency(0) && !e->getNaturezaDevolucao(f->FCODNAT, FCodEmp)) {
    e->SetICMSRetEntLay(f->FVLRST);
    e->SetLancDadosMVA(true);
    e->SetMVARetido(true);
  } else {
    w->SetVlrSTLay(f->FVLRST);
  }
  w->SetVlrICMSLay(f->FVLRICMS);
  w->SetVlrContabLay(f->FVLRCONTAB);
  // The line's accounting value and ICMS base as the file gave them: a C190 that completes the item
  // line its C170 made adds no base of its own, and its DAPI rows are the value beyond that base.
  w->SetVlrContOriginal(f->FVlrContOriginal);
  w->SetBaseImcsOriginal(f->FBaseImcsOriginal);
  w->SetDescontoLay(f->FDESCONTO);
  w->SetVlrFrete(f->FVLRFRETE);
  if (!f->FCODOBS.IsNull()) w->SetCodObsLay(f->FCODOBS.AsInteger());
  w->SetAltCodObsLay(f->FAltCodOBS);
  if (f->FCSTICMS != "#") {
    // An accounting value that is the ICMS base plus the line's IPI and ST differs from it by
    // nothing of the ICMS: the line keeps its situation with its origin, as the note's XML does.
    const Currency wBase = BaseOriginal(*f, wSaida), wContab = Positivo(f->FVlrContOriginal);
    const bool wForaDaBase = Positivo(f->FBaseImcsOriginal) > Currency(0) &&
                             Positivo(f->FBaseImcsOriginal) + Positivo(f->FIPIOriginal) + Positivo(f->FSTOriginal) == wContab;
    f->FCSTICMS = CSTValidaAjustada(f->FCSTICMS, wForaDaBase ? wContab : wBase, wContab);
    w->SetCSTICMSLay(f->FCSTICMS);
  }
  if (wSaida) FImportacaoItemLancamentoSaida->SetVLRICMS_UF_DESTLay(f->FVLRICMS_UF_DESTLay);
  // A header that cannot be marked adjusted (the exits' session rows) keeps its note's discount: the
  // item writer would add each line's discount to it once more.
  TLancamentoPadraoMGR* wCab = wSaida ? static_cast<TLancamentoPadraoMGR*>(FLancamentoSaidaDAO) : nullptr;
  // The note's header is found once for its items: the row the last item left current is kept.
  const bool wGuardaDesconto = wCab && !wCab->FindField("BDDESCONTOAJUSTO"_dao) &&
                               wCab->FindField("BDDESCONTONOTA"_dao) &&
                               wCab->NaLinhaDaChave("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(f->FChave)});
  const bool wSemDesconto = wGuardaDesconto && wCab->FieldByName("BDDESCONTONOTA"_dao).IsNull();
  const Currency wDescontoNota =
      wGuardaDesconto && !wSemDesconto ? wCab->FieldByName("BDDESCONTONOTA"_dao).AsCurrency() : Currency();
  w->SetRegistro(!FPossuiProdutos, wSaida || prVlrContabAjustado, false, true);
  if (wGuardaDesconto && wCab->NaLinhaDaChave("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(f->FChave)})) {
    TField& d = wCab->FieldByName("BDDESCONTONOTA"_dao);
    if (d.IsNull() != wSemDesconto || (!wSemDesconto && d.AsCurrency() != wDescontoNota)) {
      wCab->Edit();
      if (wSemDesconto) wCab->FieldByName("BDDESCONTONOTA"_dao).Clear();
      else wCab->FieldByName("BDDESCONTONOTA"_dao).SetAsCurrency(wDescontoNota);
      wCab->Post();
    }
  }
  if (e) e->SetLancDadosMVA(false);
  // The order of the line the writer wrote (or added to).
  f->FORDEM = w->GetOrdemLancamento();
  if (wSaida) CheckWriteLancamentoSaida(false, FDocumentosEscritos);
  else CheckWriteLancamentoEntrada(false, FDocumentosEscritos);
}

// ---- C170 and C175 --------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosC170() {
  if (!CabecalhoC100Escrito() || !FLancamentoItemEntSaiFields || !FLancamentoProdutosFields) return;
  const bool wOpcaoProdutos = GetCheckBoxChecked(FEditckLancamentoProduto);
  // Companies of MG without product lines take their items from the C190 lines.
  if (!wOpcaoProdutos && FUFIsMG) return;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  TImportacaoItemLancamentoEntSai* wItem =
      r->FIndOper != 0 ? static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoSaida)
                       : static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoEntrada);
  if (wItem) wItem->SetImportaDapi(false);
  FPossuiProdutos = true;
  TLancamentoItemEntSaiFields* f = FLancamentoItemEntSaiFields;
  TLancamentoProdutosFields* p = FLancamentoProdutosFields;
  f->LimpaLancamentoItemEntSaiFields();
  p->LimpaLancamentoProdutosFields();
  int wNat = 0;
  if (FConsideraCFOPCampo12C170 && Trim(Campo(12)).size() > 3) wNat = GetNaturezaCFOP(Campo(12));
  if (wNat == 0) wNat = GetNaturezaCFOP(Campo(11));
  if (wOpcaoProdutos && GetLancaProdutos(r->FIndOper)) {
    FLancouItemC100Serv = false;
    if (FIsServicoC100) {
      // A service document: its service line first, which the line's A170 row then names.
      if (!FImportacaoItemLancamentoServico) return;
      FImportacaoItemLancamentoServico->SetObjetosImportacaoA170();
      PoeValoresItemC170(*f, wNat);
      ValorServicoLiquido(*f);
      SetDadosItemLancamento(false);
      p->FORDEM = f->FORDEM;
      FLancouItemC100Serv = true;
    }
    p->FChave = r->FChave;
    p->FCODNAT = wNat;
    p->FCODNATPRODARQ = Campo(11);
    p->FORDEMPRODARQ = Campo(2);
    p->FCODPRODARQ = Campo(3);
    p->FMOVFISICO = Trim(Campo(9)) == "0" ? "TRUE" : "FALSE";
    p->FCSTICMS = Campo(10);
    p->FCSTCOF = Campo(31);
    p->FCSTPIS = Campo(25);
    if (!Trim(Campo(20)).empty()) p->FCODEXPCSTIPI = std::atoi(Trim(Campo(20)).c_str());
    p->FQTDITEM = GetValorCurr(Campo(5));
    p->FVLRITEM = GetValorCurr(Campo(7));
    p->FVLRDESC = GetValorCurr(Campo(8));
    p->FBCICMS = GetValorCurr(Campo(13));
    p->FBCPIS = GetValorCurr(Campo(26));
    p->FBCST = GetValorCurr(Campo(16));
    p->FBCIPI = GetValorCurr(Campo(22));
    p->FBCCOFINS = GetValorCurr(Campo(32));
    p->FVLRFCP = FVlrFCP;
    p->FALIQICMS = GetValorCurr(Campo(14));
    p->FALIQPIS = GetValorCurr(Campo(27));
    p->FALIQST = GetValorCurr(Campo(17));
    p->FALIQIPI = GetValorCurr(Campo(23));
    p->FALIQCOFINS = GetValorCurr(Campo(33));
    p->FVLRICMS = GetValorCurr(Campo(15));
    p->FVLRPIS = GetValorCurr(Campo(30));
    p->FVLRST = GetValorCurr(Campo(18));
    p->FVLRIPI = GetValorCurr(Campo(24));
    p->FVLRCOFINS = GetValorCurr(Campo(36));
    p->FCHAVESPED = r->FChaveSped;
    p->FPISCOFQTD = "FALSE";
    const Currency z;
    if (GetValorCurr(Campo(28)) > z && GetValorCurr(Campo(29)) > z && GetValorCurr(Campo(30)) > z) {
      p->FPISCOFQTD = "TRUE";
      p->FBCPIS = GetValorCurr(Campo(28));
      p->FALIQPIS = GetValorCurr(Campo(29));
      p->FVLRPIS = GetValorCurr(Campo(30));
    }
    if (GetValorCurr(Campo(34)) > z && GetValorCurr(Campo(35)) > z && GetValorCurr(Campo(36)) > z) {
      p->FPISCOFQTD = "TRUE";
      p->FBCCOFINS = GetValorCurr(Campo(34));
      p->FALIQCOFINS = GetValorCurr(Campo(35));
      p->FVLRCOFINS = GetValorCurr(Campo(36));
    }
    p->FAPEUNIMED = Campo(6);
    SetLancaUnidadeMedida(Campo(6));
    p->FVLRABATNT = GetValorCurr(Campo(38));
    p->FCODNATREC = 0;
    if (FCadPro_VincDAO && FCadPro_VincDAO->Active() && FCadPro_VincDAO->FindField("BDCODNATBCREC") &&
        FCadPro_VincDAO->SearchKey("BDCODEMP;BDCODSAIDA", {Variant(FCodEmp), Variant(GetCodigoItemArquivo(Trim(Campo(3))))}))
      p->FCODNATREC = StrToIntDef(Trim(FCadPro_VincDAO->CampoTexto("BDCODNATBCREC")), 0);
    SetDadosLancamentoProdutos();
    return;
  }
  PoeValoresItemC170(*f, wNat);
  if (FIsServicoC100) ValorServicoLiquido(*f);
  SetDadosItemLancamento(false);
  if (FIsServicoC100) {
    p->FORDEM = f->FORDEM;
    FLancouItemC100Serv = true;
  }
}

void TImportacaoSpedMGR::PoeValoresItemC170(TLancamentoItemEntSaiFields& f, int prNat) {
  f.FChave = FLancamentoEntSaiFields ? FLancamentoEntSaiFields->FChave : 0;
  f.FCODNAT = prNat;
  f.FALIQICMS = GetValorCurr(Campo(14));
  f.FALIQST = GetValorCurr(Campo(17));
  f.FBASEICMS = GetValorCurr(Campo(13));
  f.FBASEIPI = GetValorCurr(Campo(22));
  f.FBASEST = GetValorCurr(Campo(16));
  f.FVLRIPI = GetValorCurr(Campo(24));
  f.FVLRST = GetValorCurr(Campo(18));
  f.FVLRICMS = GetValorCurr(Campo(15));
  f.FVLRCONTAB = GetValorCurr(Campo(7));
  f.FDESCONTO = GetValorCurr(Campo(8));
  f.FVLRICMS_UF_DESTLay = Currency();
  f.FVlrContOriginal = f.FVLRCONTAB;
  f.FBaseImcsOriginal = f.FBASEICMS;
  f.FIPIOriginal = f.FVLRIPI;
  f.FSTOriginal = f.FVLRST;
}

void TImportacaoSpedMGR::ValorServicoLiquido(TLancamentoItemEntSaiFields& f) {
  // A service line's accounting value is net of its discount (its A170 row's item value is the
  // sum of both); the C170 gives the item's value before the discount.
  if (f.FDESCONTO > Currency(0) && f.FVLRCONTAB > Currency(0)) f.FVLRCONTAB = f.FVLRCONTAB - f.FDESCONTO;
}

int TImportacaoSpedMGR::OrdemItemServico(int prChave) const {
  TDAOFactory* I = FLancamentoItemServicoDAO;
  if (!I || I->IsEmpty()) return 0;
  // The writer leaves the line it wrote (or added to) current.
  if (TDAOFactory::CampoInteiro(I, "BDCODEMP") == FCodEmp && TDAOFactory::CampoInteiro(I, "BDCHAVE") == prChave)
    return TDAOFactory::CampoInteiro(I, "BDORDEM");
  return 0;
}

// ---- C190 and C191 --------------------------------------------------------------------------------

Currency TImportacaoSpedMGR::SetRedBCICMSCadEmp(Currency prVlrOperacao, Currency prAliquota, Currency prBase,
                                                Currency prICMS, bool prBase2) {
  const int wOper = FLancamentoEntSaiFields ? FLancamentoEntSaiFields->FIndOper : -1;
  const Currency R = wOper == 0 ? FRedBCICMSEnt : wOper == 1 ? FRedBCICMSSai : Currency();
  const Currency z, cem(100);
  if (FEmpresaSimples || R <= z || prBase <= z) return prBase2 ? prBase : prICMS;
  const Currency wBase = prVlrOperacao * (Currency(1) - R / cem);
  if (prBase2) return wBase;
  return prAliquota > z ? wBase * prAliquota / cem : prICMS;
}

void TImportacaoSpedMGR::SetAjustaValorDesconto(TLancamentoPadraoMGR* prCabecalhos, TImportacaoMovProPadrao* prProdutos) {
  TLancamentoItemEntSaiFields* f = FLancamentoItemEntSaiFields;
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!f || !r || !prCabecalhos ||
      !prCabecalhos->SearchKeyPos("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(f->FChave)}))
    return;
  const Currency z;
  auto wDescontoNota = [&] {
    const TField* c = prCabecalhos->FindField("BDDESCONTONOTA");
    return c && !c->IsNull() ? c->AsCurrency() : Currency();
  };
  const bool wLevaDesonerado = prProdutos && prProdutos->GetLevaICMSDesoneradoNoDesconto();
  if (FPossuiProdutos) {
    // Incoming documents with product lines: the discounts of their item lines, one per nature,
    // make the note's.
    const std::string wBusca = std::to_string(FCodEmp) + ";" + std::to_string(f->FChave) + ";" + std::to_string(f->FCODNAT);
    const TStringList* L = prCabecalhos->GetTotalizadorCFOP();
    TDAOFactory* I = FLancamentoItemEntradaDAO;
    if (!wLevaDesonerado || (L && L->IndexOf(wBusca) >= 0) || !I) return;
    const TField* d = I->FindField("BDDESCONTO");
    const Currency wLinha = d && !d->IsNull() ? d->AsCurrency() : Currency();
    prCabecalhos->Edit();
    // The entry's first C190 of a nature sets the note's discount, the next natures add theirs: the key
    // is taken here only, since the entry's own item lines (C170) are written before its C190 lines.
    prCabecalhos->FieldByName("BDDESCONTONOTA").SetAsCurrency(FChaveAnt == f->FChave ? wDescontoNota() + wLinha : wLinha);
    prCabecalhos->Post();
    FChaveAnt = f->FChave;
    return;
  }
  f->FDESCONTO = wDescontoNota();
  // The first item line of the document starts the shares (a document is started by its C100:
  // entries and exits have key sequences of their own) and fixes the discount shared: the item
  // writers add each line's discount to the header's unless it is marked adjusted.
  if (FPrimeiroItemDocumento) {
    FPrimeiroItemDocumento = false;
    FTotDescCFOP = z;
    if (wLevaDesonerado && FVlrAbatimentoNT > z) f->FDESCONTO = f->FDESCONTO + FVlrAbatimentoNT;
    prCabecalhos->Edit();
    prCabecalhos->FieldByName("BDDESCONTONOTA").SetAsCurrency(f->FDESCONTO);
    if (TField* a = prCabecalhos->FindField("BDDESCONTOAJUSTO")) a->SetAsString("TRUE");
    prCabecalhos->Post();
    FDescontoDocumento = f->FDESCONTO;
  }
  f->FDESCONTO = FDescontoDocumento;
  const Currency D = f->FDESCONTO;
  if (D <= z) return;
  if (r->FVlrTotDoc == z) {
    // Nothing to share a discount by: the document waits in the review for the user.
    f->FDESCONTO = z;
    if (!FDescontoSemTotalAvisado) {
      FDescontoSemTotalAvisado = true;
      TListaPK wPK;
      wPK.Add("BDCODEMP", Variant(FCodEmp));
      wPK.Add("BDCHAVE", Variant(f->FChave));
      GetInconsistenciasKVT()->Add_Erro("Documento " + IntToStr(r->FNumDocIni) +
                                            " com desconto e valor total zero: o desconto não foi distribuído nos itens.",
                                        false, &wPK);
      if (prCabecalhos->FindField("BDINCONSISTENTE")) {
        prCabecalhos->Edit();
        prCabecalhos->FieldByName("BDINCONSISTENTE").SetAsInteger(1);
        prCabecalhos->Post();
      }
    }
    return;
  }
  const Currency wPerc = RoundCurrency(f->FVLRCONTAB * Currency(100) / r->FVlrTotDoc, 4);
  Currency wLinha = RoundCurrency(f->FDESCONTO * wPerc / Currency(100), 2);
  const Currency wNota = FDescontoDocumento;
  if (wNota <= FTotDescCFOP + wLinha) wLinha = wNota - FTotDescCFOP;
  f->FDESCONTO = wLinha;
  FTotDescCFOP += wLinha;
}

void TImportacaoSpedMGR::SetDadosC190() {
  if (!CabecalhoC100Escrito() || FLancouItemC100Serv || !FLancamentoItemEntSaiFields) return;
  TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  TLancamentoItemEntSaiFields* f = FLancamentoItemEntSaiFields;
  const bool wSaida = r->FIndOper == 1;
  TImportacaoItemLancamentoEntSai* wItem =
      wSaida ? static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoSaida)
             : static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoEntrada);
  TLancamentoPadraoMGR* wCab = wSaida ? static_cast<TLancamentoPadraoMGR*>(FLancamentoSaidaDAO)
                                      : static_cast<TLancamentoPadraoMGR*>(FLancamentoEntradaDAO);
  TImportacaoMovProPadrao* wProd = wSaida ? static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProSai)
                                          : static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProEnt);
  if (!wItem || !wCab) return;
  wItem->SetImportaDapi(true);
  wItem->SetImportaDapi_NaoLancarRepetidos(FPossuiProdutos);
  FImportacaoC190Padrao = nullptr;
  const int wNat = GetNaturezaCFOP(Campo(3));
  const Currency wVlrOper = GetValorCurr(Campo(5)), z;
  auto wObservacao = [this](int& prCodigo, int& prAlt, std::string& prTexto) {
    prCodigo = prAlt = 0;
    return SetCodigoObservacao(prCodigo, prAlt, Campo(12), prTexto);
  };
  if (!FPossuiProdutos || FIsServicoC100) {
    f->LimpaLancamentoItemEntSaiFields();
    f->FChave = r->FChave;
    f->FCODNAT = wNat;
    // The ST rate and the IPI base, which the C190 does not carry, are 0 as on the item line the
    // note's XML makes.
    f->FALIQST = f->FBASEIPI = z;
    f->FALIQICMS = GetValorCurr(Campo(4));
    f->FBASEICMS = GetValorCurr(Campo(6));
    f->FBASEST = GetValorCurr(Campo(8));
    f->FVLRIPI = GetValorCurr(Campo(11));
    f->FVLRST = GetValorCurr(Campo(9));
    f->FVLRICMS = GetValorCurr(Campo(7));
    f->FVLRCONTAB = wVlrOper;
    f->FVlrContOriginal = f->FVLRCONTAB;
    f->FBaseImcsOriginal = f->FBASEICMS;
    f->FIPIOriginal = f->FVLRIPI;
    f->FSTOriginal = f->FVLRST;
    if (f->FVLRIPI > z) f->FBASEIPI = f->FVLRCONTAB - f->FVLRST - f->FVLRIPI;
    int wCodObs = 0, wAltObs = 0;
    std::string wTextoObs;
    if (wObservacao(wCodObs, wAltObs, wTextoObs)) {
      f->FCODOBS = Variant(wCodObs);
      f->FAltCodOBS = wAltObs;
      f->FNOMEOBS = wTextoObs;
    }
    f->FCSTICMS = Campo(2);
    // The line's share of the document's DIFAL.
    f->FVLRICMS_UF_DESTLay = z;
    if (f->FVLRCONTAB != z && r->FVlrContab != z)
      f->FVLRICMS_UF_DESTLay = RoundCurrency(RoundCurrency(f->FVLRCONTAB / r->FVlrContab, 4) * FVLRICMS_UF_DESTLay, 2);
    if (!FIsServicoC100) SetAjustaValorDesconto(wCab, wProd);
    // Each C190 line its own item line: two tax situations of one CFOP and rate stay apart, each with
    // its own amounts.
    {
      TLinhaPorRegistro wUmaLinha(*wItem, !FIsServicoC100);
      SetDadosItemLancamento(true);
    }
    // Headers that cannot be marked adjusted (the exits' session rows) had the line's discount added
    // by the item writer: the note keeps the discount the lines share.
    if (!FIsServicoC100 && !FPrimeiroItemDocumento && !wCab->FindField("BDDESCONTOAJUSTO"_dao) &&
        wCab->NaLinhaDaChave("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(r->FChave)})) {
      const TField* d = wCab->FindField("BDDESCONTONOTA"_dao);
      if (d && (d->IsNull() ? z : d->AsCurrency()) != FDescontoDocumento) {
        wCab->Edit();
        wCab->FieldByName("BDDESCONTONOTA"_dao).SetAsCurrency(FDescontoDocumento);
        wCab->Post();
      }
    }
    // The note's value is the C100's (VL_DOC), which may exceed its C190 lines (the import tax of an
    // import is in the note's total and in no C190): the item writer summed the lines into it.
    if (!FIsServicoC100 && r->FVlrTotDoc > z && wCab->FindField("BDVALORNOTA"_dao) &&
        wCab->NaLinhaDaChave("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(r->FChave)})) {
      const TField* v = wCab->FindField("BDVALORNOTA"_dao);
      if (v->IsNull() || v->AsCurrency() != r->FVlrTotDoc) {
        wCab->Edit();
        wCab->FieldByName("BDVALORNOTA"_dao).SetAsCurrency(r->FVlrTotDoc);
        wCab->Post();
      }
    }
    const std::string wModelo = Trim(r->FModelo);
    if (!FIsServicoC100 && (r->FCodSitNF == 6 || (r->FEmitente == 0 && (wModelo == "55" || wModelo == "65")) ||
        (r->FCodSitNF == 8 && wModelo == "01"))) {
      TImportacaoC190Padrao* c = wSaida ? static_cast<TImportacaoC190Padrao*>(FImportacaoC190Sai.get())
                                        : static_cast<TImportacaoC190Padrao*>(FImportacaoC190Ent.get());
      if (c) {
        c->InicializaVariaveis();
        c->SetCODEMP_Lay(FCodEmp);
        c->SetCHAVE_Lay(r->FChave);
        c->SetORDEM_Lay(f->FORDEM);
        c->SetCST(Campo(2));
        c->SetVLROPER_Lay(wVlrOper);
        const Currency wAliq = GetValorCurr(Campo(4)), wBase = GetValorCurr(Campo(6)), wICMS = GetValorCurr(Campo(7));
        if (FImportarValICMSSN) {
          c->SetALIQICMS_Lay(wAliq);
          c->SetVLRBCICMS_Lay(SetRedBCICMSCadEmp(wVlrOper, wAliq, wBase, wICMS, true));
          c->SetVLRICMS_Lay(SetRedBCICMSCadEmp(wVlrOper, wAliq, wBase, wICMS, false));
        } else {
          c->SetALIQICMS_Lay(z);
          c->SetVLRBCICMS_Lay(z);
          c->SetVLRICMS_Lay(z);
        }
        c->SetVLRBCICMSST_Lay(GetValorCurr(Campo(8)));
        c->SetVLRICMSST_Lay(GetValorCurr(Campo(9)));
        c->SetVLRREDBC_Lay(GetValorCurr(Campo(10)));
        c->SetVLRIPI_Lay(GetValorCurr(Campo(11)));
        if (wObservacao(wCodObs, wAltObs, wTextoObs)) {
          c->SetCODOBS_Lay(wCodObs);
          c->SetAltCodOBS_Lay(wAltObs);
          c->SetNOMEOBS_Lay(wTextoObs);
        }
        c->SetChaveSped(r->FChaveSped);
        FParametroC195 = std::to_string(FCodEmp) + ";" + std::to_string(r->FChave);
        c->SetRegistro();
        FImportacaoC190Padrao = c;
      }
    }
  } else {
    // The item line the product lines (or items) of this nature made takes the C190 value.
    TDAOFactory* I = wSaida ? static_cast<TDAOFactory*>(FLancamentoItemSaidaDAO)
                            : static_cast<TDAOFactory*>(FLancamentoItemEntradaDAO);
    const bool wAchou = !FConsideraCFOPCampo12C170 && I &&
                        I->NaLinhaDaChave("BDCODEMP;BDCHAVE;BDCODNATORIGINAL",
                                          {Variant(FCodEmp), Variant(r->FChave), Variant(wNat)});
    if (wAchou) {
      const bool wTrocou = wItem->GetListaTrocas() && wItem->GetListaTrocas()->GetEfetuouTroca(FCodEmp, r->FChave);
      if (wTrocou) {
        if (wCab->NaLinhaDaChave("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(r->FChave)}) &&
            wCab->FindField("BDTOTVALC190")) {
          const TField* t = wCab->FindField("BDTOTVALC190");
          const Currency wTotal = t->IsNull() ? z : t->AsCurrency();
          wCab->Edit();
          wCab->FieldByName("BDTOTVALC190").SetAsCurrency(wTotal + wVlrOper);
          wCab->Post();
        }
      } else {
        f->LimpaLancamentoItemEntSaiFields();
        f->FChave = r->FChave;
        f->FCODNAT = wNat;
        f->FVLRCONTAB = wVlrOper;
        f->FVLRICMS_UF_DESTLay = z;
        const std::string wChave = std::to_string(FCodEmp) + std::to_string(r->FChave) + std::to_string(wNat);
        if (FChaveC190 != wChave) {
          const std::string wBusca =
              std::to_string(FCodEmp) + ";" + std::to_string(r->FChave) + ";" + std::to_string(wNat);
          const TStringList* L = wCab->GetTotalizadorCFOP();
          if (!L || L->IndexOf(wBusca) < 0) {
            I->Edit();
            I->FieldByName("BDVLRCONTAB").SetAsCurrency(z);
            I->Post();
          }
          if (FChaveC190.empty() && wCab->NaLinhaDaChave("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(r->FChave)})) {
            wCab->Edit();
            wCab->FieldByName("BDVALORNOTA").SetAsCurrency(z);
            wCab->Post();
          }
          if (!wSaida) SetAjustaValorDesconto(wCab, wProd);
        }
        FChaveC190 = wChave;
        f->FCSTICMS = Campo(2);
        f->FVlrContOriginal = wVlrOper;
        f->FBaseImcsOriginal = GetValorCurr(Campo(6));
        f->FIPIOriginal = GetValorCurr(Campo(11));
        f->FSTOriginal = GetValorCurr(Campo(9));
        SetDadosItemLancamento(true);
      }
    }
    SetTotalizadorCFOP();
  }
  wItem->SetImportaDapi(false);
  wItem->SetImportaDapi_NaoLancarRepetidos(false);
  // The document's product lines are all written (and its own C197 codes were read ahead); a
  // service document has no goods adjustment rows.
  if (!FIsServicoC100) VerificaRegistroC195(r->FIndOper, false, true);
  FParametroC195.clear();
}

void TImportacaoSpedMGR::SetDadosC191() {
  if (!DocumentoImportado() || !FImportacaoC190Padrao || FPossuiProdutos) return;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  const bool wSaida = r->FIndOper == 1;
  TDAOFactory* C = wSaida ? static_cast<TDAOFactory*>(FC190SaiDAO) : static_cast<TDAOFactory*>(FC190EntDAO);
  const int wOrdem = FLancamentoItemEntSaiFields->FORDEM;
  const Currency wFCP = GetValorCurr(Campo(2));
  if (!C || !C->SearchKeyPos("BDCODEMP;BDCHAVE;BDORDEM;BDCODIGO",
                             {Variant(FCodEmp), Variant(r->FChave), Variant(wOrdem),
                              Variant(FImportacaoC190Padrao->GetCodigoRegistro())}))
    return;
  const TField* c = C->FindField("BDFCPRETIDO");
  if (c && !c->IsNull() && c->AsCurrency() > Currency(0)) return;
  C->Edit();
  C->FieldByName("BDFCPRETIDO").SetAsCurrency(wFCP);
  C->Post();
  TDAOFactory* I = wSaida ? static_cast<TDAOFactory*>(FLancamentoItemSaidaDAO)
                          : static_cast<TDAOFactory*>(FLancamentoItemEntradaDAO);
  if (I && I->FindField("BDVLRFCP") &&
      I->SearchKeyPos("BDCODEMP;BDCHAVE;BDORDEM", {Variant(FCodEmp), Variant(r->FChave), Variant(wOrdem)})) {
    I->Edit();
    I->FieldByName("BDVLRFCP").SetAsCurrency(wFCP);
    I->Post();
  }
}

// ---- The product line -----------------------------------------------------------------------------

Currency TImportacaoSpedMGR::AjustaValoresTotais(Currency& prVlrTot, int prQnt, Currency prLinha, Currency prTotal) {
  const int N = prQnt > 0 ? prQnt : FQtdeProd;
  if (FContRateio == N) {
    const Currency w = prTotal - prVlrTot;
    prVlrTot = Currency();
    return w;
  }
  prVlrTot += prLinha;
  return prLinha;
}

void TImportacaoSpedMGR::SetDadosLancamentoProdutos() {
  TLancamentoProdutosFields* p = FLancamentoProdutosFields;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!p || !r || (r->FIndOper != 0 && r->FIndOper != 1)) return;
  if (FIsServicoC100) {
    ++FContRateio;
    SetDadosA170Servico();
    CheckWriteLancamentoServico(false, FServicosEscritos);
    return;
  }
  const bool wEntrada = r->FIndOper == 0;
  TImportacaoMovProPadrao* W = wEntrada ? static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProEnt)
                                        : static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProSai);
  if (!W) return;
  const Currency z;
  ++FContRateio;
  // The base the document's freight and expenses are shared by: the goods, without the other
  // expenses when the document total is the goods value.
  Currency B = r->FVlrContab;
  if (RoundCurrency(r->FVlrTotDoc, 2) == RoundCurrency(r->FVlrContab, 2)) B = r->FVlrContab - r->FVlrOutDespAc;
  auto wParte = [&](Currency prTotal, Currency prBase) {
    // Without a base to share by, each line's share is 0 and the last line takes the whole amount.
    return prBase > z ? RoundCurrency(prTotal * p->FVLRITEM / prBase, 2) : z;
  };
  // The FCP of the C191 lines of the line's C190, shared among the lines of its key (CST, CFOP,
  // rate) by their ICMS base: each key keeps its own count and sum, the key's last line the rest.
  Currency wFCP;
  {
    const std::string wChave = ChaveRateioFCP(p->FCSTICMS, p->FCODNATPRODARQ, CurrToStr(p->FALIQICMS));
    int n = 0;
    Currency F, BC;
    if (auto it = FListaDadosC191.find(wChave); it != FListaDadosC191.end() && !it->second.empty()) {
      const std::string& t = it->second.front();
      const size_t a = t.find('|'), b = t.find("||");
      n = StrToIntDef(t.substr(0, a), 0);
      if (a != std::string::npos && b != std::string::npos && b > a) {
        F = GetValorCurr(t.substr(a + 1, b - a - 1));
        BC = GetValorCurr(t.substr(b + 2));
      }
    }
    if (F > z && BC > z && n > 0) {
      auto& [wDados, wSoma] = FRateioFCP[wChave];
      ++wDados;
      const Currency wLinha = RoundCurrency(F * p->FBCICMS / BC, 2);
      if (wDados >= n) {
        wFCP = F - wSoma;
        wSoma = z;
        wDados = 0;
      } else {
        wFCP = wLinha;
        wSoma += wLinha;
      }
    }
  }
  W->InicializaVariaveis();
  // What the C170 does not carry is 0 on the line, as the note's XML stores it (freight, insurance
  // and other expenses when the C100 has none among them).
  W->ZeraValoresNaoInformados();
  W->SetCodEmpLay(FCodEmp);
  W->SetChaveLay(p->FChave);
  W->SetCodNatLay(p->FCODNAT);
  W->SetOrigemProduto(wEntrada ? topEntrada : topSaida);
  W->SetCodProdArqLay(GetCodigoItemArquivo(Trim(p->FCODPRODARQ)));
  W->SetCodNatProdArqLay(p->FCODNATPRODARQ);
  W->SetOrdemProdArqLay(p->FORDEMPRODARQ);
  W->SetApeUniMed(p->FAPEUNIMED);
  // The code of the line's unit in the run's unit registry: a stored unit, or one the file's 0190
  // lines added, which the review writes with the code it has here.
  if (TDAOFactory* U = FUnidadeMedidaDAO; U && U->Active() && !Trim(p->FAPEUNIMED).empty() &&
                                          U->SearchKey("BDAPEUNIMED", {Variant(Trim(p->FAPEUNIMED))}, loCaseInsensitive))
    W->SetCodUniMed(U->CampoInteiro("BDCODUNIMED"));
  // The conversion factor of the line's unit for its product (0220 of this file, or stored).
  if (FImportacaoFatConv)
    if (const int f = FImportacaoFatConv->GetCodFatCon(FCodEmp, GetCodigoItemArquivo(Trim(p->FCODPRODARQ)),
                                                       p->FAPEUNIMED, FCadPro_VincDAO);
        f > 0)
      W->SetCodFatConLay(f);
  W->SetMovFisicoLay(p->FMOVFISICO);
  if (p->FCSTICMS != "#") W->SetCSTICMSLay(p->FCSTICMS);
  if (p->FCSTCOF != "#") W->SetCSTCOFLay(p->FCSTCOF);
  if (p->FCSTPIS != "#") W->SetCSTPISLay(p->FCSTPIS);
  if (p->FCODEXPCSTIPI >= 0) W->SetCSTIPILay(p->FCODEXPCSTIPI);
  W->SetQtdItemLay(p->FQTDITEM.ToDouble());
  W->SetVlrItemLay(p->FVLRITEM);
  W->SetVlrDescLay(p->FVLRDESC);
  W->SetBCICMSLay(p->FBCICMS);
  W->SetBCPISLay(p->FBCPIS);
  W->SetBCSTLay(p->FBCST);
  W->SetBCIPILay(p->FBCIPI);
  W->SetBCCofinsLay(p->FBCCOFINS);
  p->FVLRFCP = wFCP;
  W->SetVLRFCPLay(p->FVLRFCP);
  W->SetAliqICMSLay(p->FALIQICMS);
  W->SetAliqPISLay(p->FALIQPIS);
  W->SetAliqSTLay(p->FALIQST);
  W->SetAliqIPILay(p->FALIQIPI);
  W->SetAliqCofinsLay(p->FALIQCOFINS);
  W->SetVlrICMSLay(p->FVLRICMS);
  W->SetVlrPISLay(p->FVLRPIS);
  W->SetVlrSTLay(p->FVLRST);
  W->SetVlrIPILay(p->FVLRIPI);
  W->SetVlrCofinsLay(p->FVLRCOFINS);
  W->SetVLRABATNTLay(p->FVLRABATNT);
  W->SetChaveSped(p->FCHAVESPED);
  W->SetPISCOFQTDLay(p->FPISCOFQTD);
  if (p->FCODNATREC > 0) W->SetCODNATREC2(p->FCODNATREC);
  W->SetNomeTerLay(r->FNomeTer);
  W->SetCNPJTerLay(r->FCGCTer);
  if (r->FSiglaUFTer != "#") W->SetUFTerLay(r->FSiglaUFTer);
  // The document's freight and other expenses by the line's share of the base, the last line the
  // remainder; insurance by its share of the goods, without adjustment.
  if (FVlrFreteC100 > z) W->SetVlrFreteLay(AjustaValoresTotais(FTotFreteProd, 0, wParte(FVlrFreteC100, B), FVlrFreteC100));
  if (FVlrSeguroC100 > z) W->SetVlrSeguroLay(wParte(FVlrSeguroC100, r->FVlrContab));
  if (FVlrOutDespC100 > z)
    W->SetVlrDespAcessoriaLay(AjustaValoresTotais(FTotDespAcessorias, 0, wParte(FVlrOutDespC100, B), FVlrOutDespC100));
  if (!Trim(p->FORDEMPRODARQ).empty()) W->SetOrdemProOrigLay(StrToIntDef(Trim(p->FORDEMPRODARQ), 0));
  // NCM and EX code of the item's 0200 line, and the registry's description, EAN and CEST of the
  // product (staged by that line or stored before), for both sides.
  const std::string wCodigoItem = GetCodigoItemArquivo(Trim(p->FCODPRODARQ));
  if (auto it = FListaNCM.find(wCodigoItem); it != FListaNCM.end() && it->second > 0) W->SetNCM(it->second);
  if (auto it = FListaCodEx.find(wCodigoItem); it != FListaCodEx.end() && it->second > 0) W->SetCodEx(it->second);
  if (FCadPro_VincDAO && FCadPro_VincDAO->Active() &&
      FCadPro_VincDAO->SearchKey("BDCODEMP;BDCODSAIDA", {Variant(FCodEmp), Variant(wCodigoItem)})) {
    if (const std::string d = FCadPro_VincDAO->CampoTexto("BDDESCPROD"); !d.empty()) W->SetDescProdArqLay(d);
    W->SetCodigoEan(FCadPro_VincDAO->CampoTexto("BDCODIGOEAN"));
    if (const int c = FCadPro_VincDAO->CampoInteiro("BDCODCEST"); c > 0) W->SetCodCest(std::to_string(c));
  }
  W->SetDAOUnidadeMedida(nullptr);
  W->SetRegistro(true, true, false);
  p->FORDEM = W->GetOrdemLay();
  p->FORDEMPRO = W->GetOrdemProLay();
  // An incoming entry of an RS company gets its anticipation adjustments once its lines are written:
  // each line hands the writers the rows it added; an entry that gets none is not asked again.
  if (wEntrada && W->GetNovaLinha() && FChaveSemAntecipacao != p->FChave) {
    if (GeraAntecipacaoC195C197())
      FChaveAntecipacao = p->FChave;
    else
      FChaveSemAntecipacao = p->FChave;
  }
  if (wEntrada) SetAjusteM220620Linha();
  if (FLancamentoItemEntSaiFields) FLancamentoItemEntSaiFields->FORDEM = p->FORDEM;
  // The line names the registry's product of the file's item code (staged by its 0200 line, or
  // stored before).
  TOKA_EMP_TMOVPROPADRAOMGR* P = wEntrada ? dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(
                                                FLancamentoItemEntradaDAO->GetDaoAgregado("TOKA_EMP_TMOVPROPADRAOMGR"))
                                          : dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(
                                                FLancamentoItemSaidaDAO->GetDaoAgregado("TOKA_EMP_TMOVPROPADRAOMGR"));
  const std::string wCodigo = GetCodigoItemArquivo(Trim(p->FCODPRODARQ));
  int wProdLinha = 0;
  if (W->GetNovaLinha() && P && P->FindField("BDCODPROD") && FCadPro_VincDAO && FCadPro_VincDAO->Active() &&
      FCadPro_VincDAO->SearchKey("BDCODEMP;BDCODSAIDA", {Variant(FCodEmp), Variant(wCodigo)})) {
    const int wProd = StrToIntDef(Trim(FCadPro_VincDAO->CampoTexto("BDCODPROD")), 0);
    if (wProd > 0 && P->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDORDEMPRO",
                                  {Variant(FCodEmp), Variant(p->FChave), Variant(p->FORDEM), Variant(p->FORDEMPRO)})) {
      P->Edit();
      P->FieldByName("BDCODPROD").SetAsInteger(wProd);
      P->Post();
      wProdLinha = wProd;
    }
  }
  // The rate of each product of the document, for the C197 writer.
  if (FImportacaoC197 && W->GetNovaLinha())
    FImportacaoC197->SetListaAliqICMSProd(r->FIndOper, FCodEmp, p->FChave, wProdLinha, p->FALIQICMS);
  // The base reduction of the nature (else the company's) on the staged line, for a company that
  // does not import the ICMS values as read.
  if (!FImportarValICMSSN && W->GetNovaLinha() && P &&
      P->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDORDEMPRO",
                   {Variant(FCodEmp), Variant(p->FChave), Variant(p->FORDEM), Variant(p->FORDEMPRO)})) {
    TLancamentoItemPadraoMGR* I = wEntrada ? static_cast<TLancamentoItemPadraoMGR*>(FLancamentoItemEntradaDAO)
                                           : static_cast<TLancamentoItemPadraoMGR*>(FLancamentoItemSaidaDAO);
    TNaturezaOperacaoMGR* N = I ? I->GetDAONaturezaOperacao() : nullptr;
    if (N && N->SearchKey("BDCODNAT", {Variant(p->FCODNAT)}) && P->FindField("BDREDBCICMS")) {
      Currency wRed(-1);
      if (N->FieldByName("BDUTILIZAREDBCICMSNAT").AsBoolean()) wRed = N->CampoMoeda("BDREDBCICMSNAT");
      else wRed = wEntrada ? FRedBCICMSEnt : FRedBCICMSSai;
      if (wRed >= z) {
        P->Edit();
        P->FieldByName("BDREDBCICMS").SetAsCurrency(wRed);
        P->Post();
      }
    }
  }
  if (!wEntrada) CheckWriteLancamentoSaida(false, FDocumentosEscritos);
  else CheckWriteLancamentoEntrada(false, FDocumentosEscritos);
}

void TImportacaoSpedMGR::SetDadosA170Servico() {
  TLancamentoProdutosFields* p = FLancamentoProdutosFields;
  TImportacaoItemLancamentoServico* T = FImportacaoItemLancamentoServico;
  if (!p || !T || p->FChave <= 0 || p->FORDEM <= 0) return;
  T->SetObjetosImportacaoA170();
  TImportacaoA170* A = T->GetImportacaoA170();
  if (!A) return;
  if (!A->GetImportacaoItemServico()) A->SetImportacaoItemServico(T);
  A->InicializaVariaveis();
  A->SetCodEmpLay(FCodEmp);
  A->SetChaveLay(p->FChave);
  A->SetOrdemLay(p->FORDEM);
  // The file's item number keeps two lines of one product apart (without it the second would
  // overwrite the first's row).
  if (const int n = StrToIntDef(Trim(p->FORDEMPRODARQ), -1); n > 0) A->SetNUM_ITEMLay(n);
  // The product is the registry's product of the file's item code (staged by its 0200 line or
  // stored before), not the file's code read as a number.
  const std::string wCodigo = GetCodigoItemArquivo(Trim(p->FCODPRODARQ));
  A->SetCodProdArqLay(wCodigo);
  A->SetAltCodProdLay(p->FAltCODPROD);
  if (FCadPro_VincDAO && FCadPro_VincDAO->Active() && !wCodigo.empty() &&
      FCadPro_VincDAO->SearchKey("BDCODEMP;BDCODSAIDA", {Variant(FCodEmp), Variant(wCodigo)})) {
    const int wProd = StrToIntDef(Trim(FCadPro_VincDAO->CampoTexto("BDCODPROD")), 0);
    if (wProd > 0) {
      A->SetCodProdLay(wProd);
      A->SetCodProdVincLay(wProd);
      A->SetAltCodProdLay(1);
    }
    if (const std::string d = FCadPro_VincDAO->CampoTexto("BDDESCPROD"); !d.empty()) A->SetDescProdLay(d);
  }
  A->SetVl_ItemLay(p->FVLRITEM);
  A->SetVl_DescLay(p->FVLRDESC);
  A->SetVl_PISLay(p->FVLRPIS);
  A->SetAliq_PISLay(p->FALIQPIS);
  A->SetVl_BC_PISLay(p->FBCPIS);
  A->SetVl_CofinsLay(p->FVLRCOFINS);
  A->SetAliq_CofinsLay(p->FALIQCOFINS);
  A->SetVl_BC_CofinsLay(p->FBCCOFINS);
  A->SetOrigemProd(topSaida);
  A->SetRegistro();
  p->FORDEMPRO = A->GetNum_Item();
}

}  // namespace escrita
