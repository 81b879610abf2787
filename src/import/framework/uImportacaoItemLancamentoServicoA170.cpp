// The A170 row of a service line and the product that represents the service: the product is
// looked up one query at a time (by the company's default product, by the service code's
// description as the company's exit code, or among the products of the service code), its link to
// the company is kept up to date through the product writer, and the A170 row takes the product,
// the line's values and, for a linked product, the PIS and COFINS of the product or the note.

#include <memory>

#include "core/uTCADPRO_VINCDBMGR.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "import/framework/uImportacaoA170.h"
#include "import/framework/uImportacaoItemLancamentoServico.h"
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadProdutos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoItemLancamentoServicoA170_ {

// The select list of the product look-ups: the product and its link to the company.
TTextoSQL ColunasProduto() {
  return TTextoSQL(
    "SELECT FIRST 1 P.BDCODPROD, V.BDCODPROD AS BDCODPRODVINC, P.BDAPELIDOUNICO, P.BDDESCRICAOUNICA, "
    "P.BDCODIGOEAN, P.BDCODSER, P.BDCODCOMBANP, P.BDCODTIPOSER, P.BDCODGEN, V.BDCODEMP, V.BDDESCPROD, "
    "V.BDAPEPROD, V.BDCODSAIDA, V.BDCODUNIMED, V.BDNCMPROD, V.BDGRUPO, V.BDCODCSTIPIENT, V.BDCODCSTCOFENT, "
    "V.BDCODCSTPISENT, V.BDCODCSTPISSAI, V.BDCODCSTCOFSAI, V.BDCODCSTIPISAI, V.BDCODCSTICMS, V.BDCODTABINCID, "
    "V.BDORDEMMARCA, V.BDALIQICMS, V.BDALIQICMSST, V.BDALIQIPI, V.BDALIQPIS, V.BDALIQPISENT, V.BDALIQCOF, "
    "V.BDALIQCOFENT, V.BDCAPVOL, V.BDINATIVO, V.BDCODTIPO ");
}

int InteiroA170(TDAOFactory* d, const char* c) { return TDAOFactory::CampoInteiro(d, c); }
Currency MoedaA170(TDAOFactory* d, const char* c) { return TDAOFactory::CampoMoeda(d, c); }
std::string TextoA170(TDAOFactory* d, const char* c) { return Trim(TDAOFactory::CampoTexto(d, c)); }

// One value of a small code table (nothing when the code is not there).
std::string ValorTabela(TConexaoBanco& prCon, const char* prColuna, const char* prTabela, const char* prChave, int prCodigo) {
  TTextoSQL s("SELECT FIRST 1 T.");
  s.Identificador(prColuna);
  s << " FROM ";
  s.Identificador(prTabela);
  s << " T WHERE T.";
  s.Identificador(prChave);
  s << " = " << prCodigo;
  const Variant v = prCon.ValorSQL(s.Texto());
  return v.IsNull() ? std::string() : Trim(v.AsStringDef());
}

// The product's registry code: the product row's, else the link's.
int CodigoProduto(TDAOFactory* q) {
  if (const int w = InteiroA170(q, "BDCODPROD"); w > 0) return w;
  const std::string v = TextoA170(q, "BDCODPRODVINC");
  try {
    return v.empty() ? 0 : std::stoi(v);
  } catch (const std::exception&) {
    return 0;
  }
}

// Whether an official PIS or COFINS situation is of an operation with credit (50 to 56, 60 to 66).
bool CSTCredito(const std::string& prCST) {
  int w = 0;
  if (!TryStrToInt(Trim(prCST), w)) return false;
  return (w >= 50 && w <= 56) || (w >= 60 && w <= 66);
}

// The registry's nature of the credit base (OKA_BASE_TAB_BC_CRED) of a service taken with credit:
// the one the item's nature of operation implies (1933, 2933: services used as inputs), else that of
// services used as inputs (03); 0 when the registry lacks it.
int NaturezaBaseCreditoServico(TConexaoBanco& prCon, int prCodNat) {
  int wCodigo = 0;
  if (!TryStrToInt(TOKA_EMP_TMOVPROPADRAOMGR::GetNatCredExp(prCodNat / 1000), wCodigo) || wCodigo < 1) wCodigo = 3;
  TTextoSQL s("SELECT FIRST 1 B.BDNAT_BC_CRED FROM OKA_BASE_TAB_BC_CRED B WHERE B.BDNAT_BC_CRED_EXP = ");
  s << wCodigo << " ORDER BY B.BDNAT_BC_CRED";
  const Variant v = prCon.ValorSQL(s.Texto());
  return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
}

}  // namespace uImportacaoItemLancamentoServicoA170_

using namespace uImportacaoItemLancamentoServicoA170_;

void TImportacaoItemLancamentoServico::SetCodNatRec_Lay(int prNatRec) {
  if (!GetDAOItem()) return;
  TTextoSQL s("SELECT FIRST 1 N.BDCODNATREC FROM OKA_BASE_TTAB_NATREC N WHERE N.BDNATREC = ");
  s << prNatRec << " ORDER BY N.BDCODNATREC";
  const Variant v = GetDAOItem()->Conexao().ValorSQL(s.Texto());
  if (!v.IsNull()) FCodNatRec_Lay = static_cast<int>(v.AsInt64Def());
}

void TImportacaoItemLancamentoServico::LiberaObjetosA170() {
  if (FCriouDaoA170) delete FImportacaoA170;
  FImportacaoA170 = nullptr;
  FCriouDaoA170 = false;
  if (FCriouDaoCadProdutos) delete FImportacaoCadProdutos;
  FImportacaoCadProdutos = nullptr;
  FCriouDaoCadProdutos = false;
}

void TImportacaoItemLancamentoServico::SetObjetosImportacaoA170() {
  if (!FImportacaoA170) {
    FImportacaoA170 = new TImportacaoA170(Owner());
    FCriouDaoA170 = true;
    if (auto* I = dynamic_cast<TLancamentoItemServicoMGR*>(GetDAOItem()))
      FImportacaoA170->SetDaoA170(I->GetOKA_EMP_TA170MGR());
    FImportacaoA170->SetDAOServicoProduto(FDaoProduto);
    FImportacaoA170->SetTPARGERMGR(FParGer);
    FImportacaoA170->SetOwner(Owner());
  }
  if (!FImportacaoCadProdutos) {
    FImportacaoCadProdutos = new TImportacaoCadProdutos(nullptr);
    FCriouDaoCadProdutos = true;
    FImportacaoCadProdutos->SetDAOProduto(FDaoProduto);
    FImportacaoCadProdutos->SetDAOTerceiro(FDAOTerceiro);
    FImportacaoCadProdutos->SetDAOUnidadeMedida(FDAOUnidadeMedida);
  }
}

bool TImportacaoItemLancamentoServico::LayoutIPM() const {
  for (TComponent* d = Owner(); d; d = d->Owner())
    if (UpperCase(std::string(d->ClassName())) == "TIMPORTACAOISSIPMDBMGR") return true;
  return false;
}

void TImportacaoItemLancamentoServico::PosicionaCabecalhoLinha() { LocalizaCabecalho(); }

bool TImportacaoItemLancamentoServico::AbreProduto(const std::string& prSQL) {
  if (!FMgrProdutoUmAUm) {
    FMgrProdutoUmAUm = TSQLMGR::CreateMgr(this);
    FMgrProdutoUmAUm->SetConexao(&GetDAOItem()->Conexao());
  }
  // The same look-up as the one open is not run again.
  if (!(FMgrProdutoUmAUm->Active() && FMgrProdutoUmAUm->GetCommandText() == prSQL)) FMgrProdutoUmAUm->CommandText(prSQL);
  FMgrProdutoUmAUm->First();
  return !FMgrProdutoUmAUm->IsEmpty();
}

bool TImportacaoItemLancamentoServico::ExisteProdutoUmAUm() {
  const int wEmp = GetCodEmpLay();
  auto wPadrao = [&]() {
    if (FCodProdDefault <= 0) return false;
    TTextoSQL s = ColunasProduto();
    s << "FROM TCADPRO_VINC V LEFT JOIN TCADPRO P ON (CAST(P.BDCODPROD AS VARCHAR(60)) = V.BDCODPROD) "
         "WHERE V.BDCODEMP = "
      << wEmp << " AND V.BDCODPROD = ";
    s.Literal(std::to_string(FCodProdDefault));
    FExisteVinculoProduto = AbreProduto(s.Texto());
    return FExisteVinculoProduto;
  };
  FExisteVinculoProduto = false;
  if (FCODSER < 1) return wPadrao();
  // The company's product whose exit code is the service's description.
  FServico = ValorTabela(GetDAOItem()->Conexao(), "BDSERVICO", "TSERVICO", "BDCODSER", FCODSER);
  {
    // The description reaches the statement only as a quoted literal.
    TTextoSQL s = ColunasProduto();
    s << "FROM TCADPRO_VINC V LEFT JOIN TCADPRO P ON (CAST(P.BDCODPROD AS VARCHAR(60)) = V.BDCODPROD) "
         "WHERE V.BDCODEMP = "
      << wEmp << " AND V.BDCODSAIDA = ";
    s.Literal(FServico);
    if (AbreProduto(s.Texto())) {
      FExisteVinculoProduto = true;
      return true;
    }
  }
  // Every product of the service code: the first whose nickname holds the description, else the last.
  TTextoSQL s = ColunasProduto();
  s.Troca("SELECT FIRST 1 ", "SELECT ");
  s << "FROM TCADPRO P LEFT JOIN TCADPRO_VINC V ON (V.BDCODPROD = CAST(P.BDCODPROD AS VARCHAR(60)) AND V.BDCODEMP = "
    << wEmp << ") WHERE P.BDCODSER = " << FCODSER << " ORDER BY P.BDCODPROD";
  if (AbreProduto(s.Texto())) {
    TSQLMGR* q = FMgrProdutoUmAUm;
    bool wAchou = false;
    if (!FServico.empty())
      for (q->First(); !q->Eof(); q->Next())
        if (TextoA170(q, "BDAPELIDOUNICO").find(FServico) != std::string::npos) {
          wAchou = true;
          break;
        }
    if (!wAchou) q->Last();
    // The product chosen may already be the company's (its link joined): its CST and rates hold,
    // whatever exit code the link was given.
    FExisteVinculoProduto = !TextoA170(q, "BDCODPRODVINC").empty();
    return true;
  }
  return wPadrao();
}

bool TImportacaoItemLancamentoServico::ExisteProduto() { return FProdutoUmAUm && ExisteProdutoUmAUm(); }

void TImportacaoItemLancamentoServico::SetDadosProdutos() {
  if (!FDaoProduto) return;
  FAchouProduto = ExisteProduto();
  if (!FAchouProduto || !FImportacaoCadProdutos) return;
  TSQLMGR* q = FMgrProdutoUmAUm;
  TConexaoBanco& c = GetDAOItem()->Conexao();
  TImportacaoCadProdutos* P = FImportacaoCadProdutos;
  P->InicializaVariaveis();
  P->SetCodEmpLay(GetCodEmpLay());
  P->SetRefProdLay(GetRefMicro());
  P->SetCodProdCadLay(CodigoProduto(q));
  P->SetSituacaoLay(1);
  P->SetCODMUNATVMLay(GetCODMUNATVMLay());
  if (const int wSer = InteiroA170(q, "BDCODSER"); wSer > 0) P->SetCodSerLay(wSer);
  if (FExisteVinculoProduto) {
    P->SetCodProdLay(TextoA170(q, "BDCODSAIDA"));
    P->SetDescProdLay(TextoA170(q, "BDDESCPROD"));
    P->SetApelidoLay(TextoA170(q, "BDAPEPROD"));
    auto wCST = [&](const char* prColuna, const char* prOficial, const char* prTabela, const char* prChave) {
      const int w = InteiroA170(q, prColuna);
      return w > 0 ? ValorTabela(c, prOficial, prTabela, prChave, w) : std::string("#");
    };
    P->SetCSTICMSLay(wCST("BDCODCSTICMS", "BDCSTICMS", "OKA_BASE_TTABCSTICMS", "BDCODCSTICMS"));
    P->SetCSTPISEntLay(wCST("BDCODCSTPISENT", "BDCSTPIS", "OKA_BASE_TTABCSTPIS", "BDCODCSTPIS"));
    P->SetCSTCOFEntLay(wCST("BDCODCSTCOFENT", "BDCSTCOF", "OKA_BASE_TTABCSTCOF", "BDCODCSTCOF"));
    P->SetCSTPISSaiLay(wCST("BDCODCSTPISSAI", "BDCSTPIS", "OKA_BASE_TTABCSTPIS", "BDCODCSTPIS"));
    P->SetCSTCOFSaiLay(wCST("BDCODCSTCOFSAI", "BDCSTCOF", "OKA_BASE_TTABCSTCOF", "BDCODCSTCOF"));
    auto wIPI = [&](const char* prColuna) {
      const std::string w = wCST(prColuna, "BDCSTIPI", "OKA_BASE_TTABCSTIPI", "BDCODCSTIPI");
      try {
        return w == "#" || w.empty() ? -1 : std::stoi(w);
      } catch (const std::exception&) {
        return -1;
      }
    };
    P->SetCODEXPCSTIPIEntLay(wIPI("BDCODCSTIPIENT"));
    P->SetCODEXPCSTIPISaiLay(wIPI("BDCODCSTIPISAI"));
    // A rate the link does not hold stays unset.
    auto wTaxa = [&](const char* c) {
      TField* f = q->FindField(c);
      return f && !f->IsNull() ? f->AsCurrency() : Currency(-1);
    };
    P->SetAliqICMSLay(wTaxa("BDALIQICMS"));
    P->SetAliqICMSSTLay(wTaxa("BDALIQICMSST"));
    P->SetAliqIPILay(wTaxa("BDALIQIPI"));
    P->SetAliqPISEntLay(wTaxa("BDALIQPISENT"));
    P->SetAliqCOFEntLay(wTaxa("BDALIQCOFENT"));
    P->SetAliqPISLay(wTaxa("BDALIQPIS"));
    P->SetAliqCOFLay(wTaxa("BDALIQCOF"));
    P->SetCodTabIncidLay(InteiroA170(q, "BDCODTABINCID"));
    P->SetOrdemMarcaLay(InteiroA170(q, "BDORDEMMARCA"));
    P->SetGrupoLay(InteiroA170(q, "BDGRUPO"));
    P->SetCapVolLay(MoedaA170(q, "BDCAPVOL"));
    if (const std::string n = TextoA170(q, "BDNCMPROD"); !n.empty() && n.find_first_not_of("0123456789") == std::string::npos)
      P->SetNCMProdLay(std::stoi(n));
    if (const int u = InteiroA170(q, "BDCODUNIMED"); u > 0) {
      const std::string w = ValorTabela(c, "BDAPEUNIMED", "TUNIDADEMEDIDA", "BDCODUNIMED", u);
      if (!w.empty()) P->SetApeUnimedLay(w);
    }
    P->SetInativoLay(TextoA170(q, "BDINATIVO"));
    if (TField* f = q->FindField("BDCODTIPO"_dao); f && !f->IsNull()) P->SetCodTipoLay(f->AsInteger());
  } else {
    P->SetCodProdLay(FServico);
    P->SetDescProdLay(TextoA170(q, "BDDESCRICAOUNICA"));
    P->SetApelidoLay(TextoA170(q, "BDAPELIDOUNICO"));
  }
  if (GetCodTipoLay() >= 0) P->SetCodTipoLay(GetCodTipoLay());
  PosicionaCabecalhoLinha();
  P->SetOrigemProduto(static_cast<int>(topSaida));
  P->SetInconsistencias(FInconsistencias);
  P->SetTipoLancamentoProduto(1);
  P->SetRegistro(FProdutoUmAUm);
  ++FRCProduto;
  CheckWriteProduto(false);
}

void TImportacaoItemLancamentoServico::CheckWriteProduto(bool prForce) {
  TImportacaoCadProdutos* P = FImportacaoCadProdutos;
  if (!P) return;
  TDAOFactory* D = P->GetDAOProduto();
  if (D && (prForce || (D->GetPacketRecords() > 0 && FRCProduto >= D->GetPacketRecords()))) {
    FRCProduto = 0;
    D->CommitRetanning();
    D->pLimparDao();
  }
  TDAOFactory* U = P->GetDAOUnidadeMedida();
  if (U && (prForce || U->RecordCount() >= 2000)) {
    U->CommitRetanning();
    U->pLimparDao();
    TTextoSQL s("SELECT U.* FROM ");
    s.Identificador(U->GetTableNamePhysicist().empty() ? std::string("TUNIDADEMEDIDA") : U->GetTableNamePhysicist());
    s << " U WHERE U.BDSESSAO = " << U->GetSessaoImp();
    U->CommandText(s.Texto());
  }
}

void TImportacaoItemLancamentoServico::SetCamposProdutosA170(TImportacaoA170* prImpA170, int /*prCodEmp*/,
                                                             TCADPRO_VINCMGR* prProVinc,
                                                             TImportacaoCadProdutos* prImportacaoCadProdutos,
                                                             bool /*prProdutoUmAUm*/, TSQLMGR* /*prMgrProdutoUmAUm*/,
                                                             bool prAchouProd) {
  if (!prImpA170 || !prProVinc || !prImportacaoCadProdutos || !prAchouProd) return;
  const int wCod = prImportacaoCadProdutos->GetCodProdResolvido();
  prImpA170->SetCodProdLay(wCod);
  prImpA170->SetCodProdVincLay(wCod);
  prImpA170->SetCodProdArqLay(prImportacaoCadProdutos->GetCodProdArq());
  prImpA170->SetDescProdLay(prImportacaoCadProdutos->GetDescProdLay());
  prImpA170->SetCodigoEAN(prImportacaoCadProdutos->GetCodigoEANLay());
  prImpA170->SetAltCodProdLay(1);
}

void TImportacaoItemLancamentoServico::SetDadosA170() {
  TLancamentoItemPadraoMGR* I = GetDAOItem();
  const bool wAtividade = FCODATVM > 0 && FCODSER > 0;
  // A layout that lists the service items of its notes writes their A170 rows itself; any other
  // NFS-e line gets its own row below, as every service line does.
  if (FImportacaoNFSeISS && wAtividade && FImportacaoNFSeISS->GetLancaA170ISS()) {
    auto* S = dynamic_cast<TLancamentoItemServicoMGR*>(I);
    FImportacaoNFSeISS->pLancaA170ISS(S ? S->GetOKA_EMP_TA170MGR() : nullptr, std::to_string(FCODSER));
    return;
  }
  if (!wAtividade && FCodProdDefault <= 0) return;
  if (!FImportacaoA170) return;
  SetDadosProdutos();
  TImportacaoA170* A = FImportacaoA170;
  const bool wIPM = LayoutIPM();
  const Currency wContab = MoedaA170(I, "BDVLRCONTAB"), wDesconto = MoedaA170(I, "BDDESCONTO");
  A->InicializaVariaveis();
  A->SetCodEmpLay(GetCodEmpLay());
  A->SetChaveLay(GetChaveLay());
  A->SetOrdemLay(InteiroA170(I, "BDORDEM"));
  A->SetVl_ItemLay(wIPM ? wContab : wContab + wDesconto);
  A->SetVl_DescLay(wDesconto);
  if (FDescAtivLay != "#") A->SetDescr_ComplLay(CortaTextoUtf8(Trim(FDescAtivLay), 100));
  SetCamposProdutosA170(A, GetCodEmpLay(), FDaoProduto, FImportacaoCadProdutos, FProdutoUmAUm, FMgrProdutoUmAUm,
                        FAchouProduto);
  A->SetInd_Orig_CredLay(FIND_ORIG_CRED_Lay);
  A->SetCodNatRecLay(FCodNatRec_Lay);
  A->SetNat_BC_CredLay(FNat_BC_Cred_Lay);
  A->SetOrdenAtvPrevLay(FOrdenAtvPrevLay);
  if (FAchouProduto && FExisteVinculoProduto) {
    TSQLMGR* q = FMgrProdutoUmAUm;
    const bool wCab = LocalizaCabecalho();
    const bool wTomado = wCab && InteiroA170(GetDAOLancPadrao(), "BDTIPLAN") != 0;
    Currency wBasePIS = wIPM ? wContab - wDesconto : wContab, wBaseCOF = wBasePIS;
    int wCSTPIS = InteiroA170(q, wTomado ? "BDCODCSTPISENT" : "BDCODCSTPISSAI");
    int wCSTCOF = InteiroA170(q, wTomado ? "BDCODCSTCOFENT" : "BDCODCSTCOFSAI");
    Currency wAliqPIS = MoedaA170(q, wTomado ? "BDALIQPISENT" : "BDALIQPIS");
    Currency wAliqCOF = MoedaA170(q, wTomado ? "BDALIQCOFENT" : "BDALIQCOF");
    if (FBASEPIS_Lay > Currency()) wBasePIS = FBASEPIS_Lay;
    if (FALIQPIS_Lay > Currency()) wAliqPIS = FALIQPIS_Lay;
    if (FBASECOFINS_Lay > Currency()) wBaseCOF = FBASECOFINS_Lay;
    if (FALIQCOFINS_Lay > Currency()) wAliqCOF = FALIQCOFINS_Lay;
    if (FCSTPIS_Lay > 0) wCSTPIS = FCSTPIS_Lay;
    if (FCSTCOFINS_Lay > 0) wCSTCOF = FCSTCOFINS_Lay;
    if (wCSTPIS > 0) A->SetCodCSTPISLay(wCSTPIS);
    if (wCSTCOF > 0) A->SetCodCSTCOFLay(wCSTCOF);
    // A service taken with credit names the nature of its credit base (the EFD Contribuições
    // refuses its A170 without one): the line's, else the one of the item's nature of operation.
    if (wTomado && FNat_BC_Cred_Lay < 1) {
      TConexaoBanco& c = I->Conexao();
      const bool wCredito =
          (wCSTPIS > 0 && CSTCredito(ValorTabela(c, "BDCSTPIS", "OKA_BASE_TTABCSTPIS", "BDCODCSTPIS", wCSTPIS))) ||
          (wCSTCOF > 0 && CSTCredito(ValorTabela(c, "BDCSTCOF", "OKA_BASE_TTABCSTCOF", "BDCODCSTCOF", wCSTCOF)));
      if (wCredito)
        if (const int n = NaturezaBaseCreditoServico(c, InteiroA170(I, "BDCODNAT")); n > 0) A->SetNat_BC_CredLay(n);
    }
    const Currency wCOF = RoundCurrency(wBaseCOF * wAliqCOF / Currency(100), 2);
    const Currency wPIS = RoundCurrency(wBasePIS * wAliqPIS / Currency(100), 2);
    A->SetVl_BC_PISLay(wBasePIS);
    A->SetAliq_PISLay(wAliqPIS);
    A->SetVl_BC_CofinsLay(wBaseCOF);
    A->SetAliq_CofinsLay(wAliqCOF);
    // The note's value holds; a line without PIS or COFINS takes the one computed.
    auto wLinha = [&](const char* prCampo, Currency prNota, Currency prCalculado) {
      if (prNota > Currency()) return prNota;
      if (MoedaA170(I, prCampo) == Currency() && prCalculado > Currency()) {
        I->Edit();
        I->FieldByName(prCampo).SetAsCurrency(prCalculado);
        I->Post();
      }
      return prCalculado;
    };
    A->SetVl_PISLay(wLinha("BDVLRPIS", FVLRPIS_Lay, wPIS));
    A->SetVl_CofinsLay(wLinha("BDVLRCOFINS", FVLRCOFINS_Lay, wCOF));
  }
  A->SetImportacaoItemServico(this);
  if (FProdutoUmAUm) A->SetMgrProdutoUmAUm(FMgrProdutoUmAUm);
  if (FAchouProduto) A->SetRegistro();
}

}  // namespace escrita
