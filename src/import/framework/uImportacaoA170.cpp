#include "import/framework/uImportacaoA170.h"

#include <algorithm>

#include "core/uOKA_BASE_TTABCSTDBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uYKTypes.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/installments/uRetencaoServicoDBMGR.h"
#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoA170_ {
bool DadoA170(Currency v) { return v.Raw() > -Currency::cScale; }
bool TextoA170(const std::string& v) { return Trim(v) != "#"; }
}  // namespace uImportacaoA170_


TImportacaoA170::TImportacaoA170(TComponent* prOwner) : FOwner(prOwner) {}

TImportacaoA170::~TImportacaoA170() {
  FDaoA170 = nullptr;
  FDAOServicoProduto = nullptr;
  FMgrProdutoUmAUm = nullptr;
  FDAOLancPadrao = nullptr;
  FImportacaoItemServico = nullptr;
  FParGerDado = nullptr;
}

void TImportacaoA170::InicializaVariaveis() {
  FCodEmpLay = FChaveLay = FOrdemLay = FNUM_ITEMLay = FCodProdLay = FCodProdVincLay = FAltCodProdLay = -1;
  FCodNatRecLay = FNat_BC_CredLay = FCodCSTPISLay = FCodCSTCOFLay = FInd_Orig_CredLay = -1;
  FCodProdArqLay = FDescProdLay = FOrdenAtvPrevLay = FDescr_ComplLay = FCodigoEAN = "#";
  FVl_ItemLay = FVl_DescLay = FVl_BC_PISLay = FAliq_PISLay = FVl_PISLay = Currency(-1);
  FVl_BC_CofinsLay = FAliq_CofinsLay = FVl_CofinsLay = Currency(-1);
  FOrigemProd = topSaida;
}

void TImportacaoA170::SetDaoA170(TOKA_EMP_TA170MGR* prDAO) {
  FDaoA170 = prDAO;
  if (!prDAO) return;
  prDAO->SetDaoTABCSTPISExistentes();
  prDAO->SetDaoTABCSTCOFExistentes();
  prDAO->SetDaoTAB_BC_CREDExistentes();
  prDAO->SetDaoTAB_IND_ORIGExistentes();
  if (FDAOAcoesTroca) FDAOAcoesTroca->SetObjListaDaoConsulta(prDAO->GetObjListaDaoConsulta());
}

TDAOFactory* TImportacaoA170::Cabecalho() const {
  if (FDAOLancPadrao) return FDAOLancPadrao;
  return FImportacaoItemServico ? FImportacaoItemServico->GetDAOLancPadrao() : nullptr;
}

TDAOFactory* TImportacaoA170::ItemServico() const {
  return FImportacaoItemServico ? FImportacaoItemServico->GetDAOItem() : nullptr;
}

bool TImportacaoA170::AtividadeValida(const TAtividadePrev& a, double prEmissao) const {
  return prEmissao >= a.Inicio && (a.Fim < 0 || prEmissao <= a.Fim);
}

void TImportacaoA170::CarregaAtividades(TDAOFactory& M) {
  if (FAtividadesCarregadas) return;
  FAtividadesCarregadas = true;
  auto wLe = [](const std::vector<Variant>& l, int prPrimeira) {
    TAtividadePrev a;
    a.Ordem = static_cast<int>(l[prPrimeira].AsInt64Def());
    a.Codigo = Trim(l[prPrimeira + 1].AsStringDef());
    a.Descricao = l[prPrimeira + 2].AsStringDef();
    a.Inicio = l[prPrimeira + 3].IsNull() ? 0 : l[prPrimeira + 3].AsDateTime().Value;
    a.Fim = l[prPrimeira + 4].IsNull() ? -1 : l[prPrimeira + 4].AsDateTime().Value;
    return a;
  };
  for (const auto& l : M.Conexao().ConsultaSQL(
           "select a.BDORDENATVPREV, a.BDCODIGOATVPREV, a.BDDESCPREV, a.BDDATAINIPREV, a.BDDATAFIMPREV "
           "from OKA_BASE_TTABATVCONPREV a order by a.BDORDENATVPREV"))
    FAtividades.push_back(wLe(l, 0));
  for (const auto& l : M.Conexao().ConsultaSQL(
           "select p.BDCODPROD, a.BDORDENATVPREV, a.BDCODIGOATVPREV, a.BDDESCPREV, a.BDDATAINIPREV, a.BDDATAFIMPREV "
           "from TCADPRO_ATVCONPREV p join OKA_BASE_TTABATVCONPREV a on a.BDORDENATVPREV = p.BDORDENATVPREV "
           "order by p.BDCODPROD, a.BDORDENATVPREV")) {
    TAtividadePrev a = wLe(l, 1);
    a.Produto = static_cast<int>(l[0].AsInt64Def());
    FAtividadesProduto.push_back(a);
  }
}

void TImportacaoA170::SetAtividadePrevidencia(TDAOFactory& M) {
  CarregaAtividades(M);
  TDAOFactory* H = Cabecalho();
  const double wEmissao = H && !H->IsEmpty() && H->FindField("BDDATAEMISSAO") && !H->FieldByName("BDDATAEMISSAO").IsNull()
                              ? H->FieldByName("BDDATAEMISSAO").AsDateTime().Value
                              : 0;
  const TAtividadePrev* wUsa = nullptr;
  bool wNaTabela = false;
  const std::string wCodigo = Trim(FOrdenAtvPrevLay);
  if (wCodigo != "#" && !wCodigo.empty())
    for (const auto& a : FAtividades)
      if (a.Codigo == wCodigo) {
        wNaTabela = true;
        if (AtividadeValida(a, wEmissao)) wUsa = &a;
        break;
      }
  // A code of the table out of its validity sets nothing; without one, the product's first valid
  // activity. The product's activities are kept by product code (a row without product has none).
  if (!wNaTabela) {
    const int wProduto = M.FindField("BDCODPROD") ? TDAOFactory::CampoInteiro(&M, "BDCODPROD") : 0;
    if (wProduto >= 1)
      for (const auto& a : FAtividadesProduto)
        if (a.Produto == wProduto && AtividadeValida(a, wEmissao)) {
          wUsa = &a;
          break;
        }
  }
  if (!wUsa) return;
  if (TField* f = M.FindField("BDORDENATVPREV")) f->SetAsInteger(wUsa->Ordem);
  if (TField* f = M.FindField("BDCODIGOATVPREV")) f->SetAsString(wUsa->Codigo);
  if (TField* f = M.FindField("BDDESCPREV")) f->SetAsString(wUsa->Descricao);
}

void TImportacaoA170::CarregaEmpresa() {
  TOKA_EMP_TA170MGR* M = FDaoA170;
  if (!FDAOEmpresa) {
    FDAOEmpresa.reset(TEmpresasMGR::CreateMgr(nullptr));
    FDAOEmpresa->SetConexao(&M->Conexao());
  }
  TTextoSQL s("Select * from SP_CONSULTAEMPRESAS_SIS(");
  s << GetRefMicro() << "," << FCodEmpLay << ",0)";
  FDAOEmpresa->CommandText(s.Texto(), eaOpen);
  if (!FDAOAcoesTroca) {
    FDAOAcoesTroca.reset(TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(nullptr, false, false));
    FDAOAcoesTroca->SetConexao(&M->Conexao());
    FDAOAcoesTroca->SetObjListaDaoConsulta(M->GetObjListaDaoConsulta());
  }
  FDAOAcoesTroca->SetDAOAcoesExistentes(FCodEmpLay, GetRefMicro(), 0, nullptr, tltServicos, 0);
}

TDAOFactory* TImportacaoA170::AgregadoCabecalho(TDAOFactory* H, const char* prClasse) {
  if (TDAOFactory* d = TUtilImportacao_Padrao_Treeview::GetDAOAgregado(H, prClasse)) return d;
  // The manager is the header's aggregate from now on: it lives as long as the header.
  TComponent* wDono = FOwner ? FOwner : H;
  TDAOFactory* d = std::string(prClasse) == "TRetencaoServicoMGR"
                       ? static_cast<TDAOFactory*>(TRetencaoServicoMGR::CreateMgr(wDono, false, true))
                       : static_cast<TDAOFactory*>(TOKA_EMP_TMOVSERDEDMGR::CreateMgr(wDono, false, true));
  H->AddAggregateDAO(d);
  return d;
}

void TImportacaoA170::AplicaAcoes() {
  TDAOFactory* H = Cabecalho();
  TDAOFactory* T = ItemServico();
  if (!FDAOAcoesTroca || !FDaoA170 || !H || !T) return;
  TDAOFactory* wDed = AgregadoCabecalho(H, "TOKA_EMP_TMOVSERDEDMGR");
  TDAOFactory* wRet = AgregadoCabecalho(H, "TRetencaoServicoMGR");
  const int wForma = FDAOEmpresa ? TDAOFactory::CampoInteiro(FDAOEmpresa.get(), "BDFORMATRIBUTACAO") : 0;
  bool wTrocouCFOP = false;
  FDAOAcoesTroca->AplicaAcoesMovProdSer(
      FDaoA170, tltServicos, [this](TParametroFiltroTroca& p) { PreencheParametroFiltroTroca(p); },
      FDAOServicoProduto, wForma, Currency(), H, wRet, wTrocouCFOP, wDed, T);
}

void TImportacaoA170::PreencheParametroFiltroTroca(TParametroFiltroTroca& p) {
  TOKA_EMP_TA170MGR* M = FDaoA170;
  TDAOFactory* H = Cabecalho();
  TDAOFactory* T = ItemServico();
  if (!M || !H) return;
  AgregadoCabecalho(H, "TOKA_EMP_TMOVSERDEDMGR");
  auto wTexto = [](TDAOFactory* d, const char* c) {
    TField* f = d ? d->FindField(c) : nullptr;
    return f && !f->IsNull() ? f->AsString() : std::string();
  };
  auto wInteiro = [](TDAOFactory* d, const char* c) {
    TField* f = d ? d->FindField(c) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
  };
  auto wMoeda = [](TDAOFactory* d, const char* c) {
    TField* f = d ? d->FindField(c) : nullptr;
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
  };
  p.SetsESPECIE(Trim(wTexto(H, "BDESPECIE")));
  p.SetiCODTER(wInteiro(H, "BDCODTER"));
  p.SetsCNPJTER(wTexto(H, "BDCNPJ"));
  p.SetsNOMETER(wTexto(H, "BDNOMETER"));
  p.SetiCODPROD(wInteiro(M, "BDCODPROD"));
  p.SetdVlrPIS(wMoeda(M, "BDVL_PIS").ToDouble());
  p.SetdVlrCofins(wMoeda(M, "BDVL_COFINS").ToDouble());
  p.SetsDescProd(wTexto(M, "BDDESCPROD"));
  p.SetsCodEan(wTexto(M, "BDCODIGOEAN"));
  // NCM of the product: the linked registry row (1) or the company's product (0).
  int wNCM = 0;
  const int wAlt = wInteiro(M, "BDALTCODPROD");
  const int wCodEmp = wInteiro(M, "BDCODEMP");
  if (wAlt == 1 && FDAOServicoProduto &&
      FDAOServicoProduto->SearchKey("BDCODPROD", {Variant(wInteiro(M, "BDCODPRODVINC"))}))
    wNCM = wInteiro(FDAOServicoProduto, "BDNCMPROD");
  else if (wAlt == 0) {
    TTextoSQL s("SELECT P.BDCODPROD, P.BDNCMPROD FROM TCADPRO_VINC P WHERE P.BDCODPROD = ");
    s << wInteiro(M, "BDCODPROD") << " AND P.BDCODEMP = " << wCodEmp;
    const auto r = M->Conexao().ConsultaSQL(s.Texto());
    if (!r.empty()) wNCM = static_cast<int>(r[0][1].AsInt64Def());
  }
  p.SetiNCMPROD(wNCM);
  if (wNCM > 0) {
    TTextoSQL s("select n.BDCLASSIFICACAO from TNCM n where n.BDNCMPROD = ");
    s << wNCM;
    const auto r = M->Conexao().ConsultaSQL(s.Texto());
    if (!r.empty()) p.SetsCLASSNCM(r[0][0].AsStringDef());
  }
  p.SetiCONDPGTOFIL(wInteiro(H, "BDCONDPGTO"));
  p.SetiMODELO(wInteiro(H, "BDMODELO"));
  p.SetsSERIE(wTexto(H, "BDSERIE"));
  const int wNat = wInteiro(T, "BDCODNAT");
  p.SetiCODNAT(wNat);
  if (wNat > 0) {
    TTextoSQL s("select n.BDCLASSIFICACAO from OKA_BASE_TNATOP n where n.BDCODNAT = ");
    s << wNat;
    const auto r = M->Conexao().ConsultaSQL(s.Texto());
    if (!r.empty()) p.SetsCLASSNAT(r[0][0].AsStringDef());
  }
  p.SetiTIPOLAN(wInteiro(H, "BDTIPLAN") != 0 ? 6 : 5);
  const Currency wValor = wMoeda(M, "BDVL_ITEM");
  p.SetcVlrIgualA(wValor);
  p.SetcVlrMenorQue(wValor);
  p.SetcVlrMaiorQue(wValor);
  p.SetiCODATVM(wInteiro(T, "BDCODATVM"));
  // The company's city, from the company query of the row's company.
  if (FDAOEmpresa && FDAOEmpresa->Active() && !FDAOEmpresa->IsEmpty()) p.SetCODCID(wInteiro(FDAOEmpresa.get(), "BDCODCID"));
}

void TImportacaoA170::SetMgrProdutoUmAUm(TSQLMGR* prDAO) {
  FMgrProdutoUmAUm = prDAO;
  if (FDaoA170) FDaoA170->SetMgrProdutoUmAUm(prDAO);
}

bool TImportacaoA170::ExisteRegistro() {
  TOKA_EMP_TA170MGR* M = FDaoA170;
  if (!M) return false;
  if (!M->IsEmpty() && TDAOFactory::CampoInteiro(M, "BDCODEMP") == FCodEmpLay &&
      TDAOFactory::CampoInteiro(M, "BDCHAVE") == FChaveLay && TDAOFactory::CampoInteiro(M, "BDORDEM") == FOrdemLay &&
      TDAOFactory::CampoInteiro(M, "BDCODPROD") == FCodProdLay)
    return true;
  return M->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDCODPROD",
                      {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FOrdemLay), Variant(FCodProdLay)});
}

void TImportacaoA170::SetRegistro() {
  TOKA_EMP_TA170MGR* M = FDaoA170;
  if (!M) throw Exception("Importação do registro A170 sem a tabela de destino.");
  // 1, 2: the row of the product given without an item number; else the next number the line has free.
  const bool wEdita = FNUM_ITEMLay < 0 && ExisteRegistro();
  FNumItem = 1;
  if (wEdita) {
    // The row found keeps its item number, and the writer gives that number back.
    FNumItem = TDAOFactory::CampoInteiro(M, "BDNUM_ITEM");
    M->Edit();
  } else {
    while (M->SearchKey("BDCODEMP;BDCHAVE;BDORDEM;BDNUM_ITEM",
                        {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FOrdemLay), Variant(FNumItem)}))
      ++FNumItem;
    M->Append();
  }
  M->FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  M->FieldByName("BDCHAVE").SetAsInteger(FChaveLay);
  M->FieldByName("BDORDEM").SetAsInteger(FOrdemLay);
  if (FNUM_ITEMLay >= 0) {
    // The number given is the row's, and the one given back.
    M->FieldByName("BDNUM_ITEM").SetAsInteger(FNUM_ITEMLay);
    FNumItem = FNUM_ITEMLay;
  }
  else if (!wEdita)
    M->FieldByName("BDNUM_ITEM").SetAsInteger(FNumItem);
  auto wPoe = [&](const char* c, const Variant& v) {
    if (TField* f = M->FindField(c)) f->SetAsVariant(v);
  };
  // 3: the product.
  if (FCodProdLay >= 0) wPoe("BDCODPROD", Variant(FCodProdLay));
  if (uImportacaoA170_::TextoA170(FCodProdArqLay)) {
    wPoe("BDCODPRODARQ", Variant(FCodProdArqLay));
    wPoe("BDCODSAIDA", Variant(FCodProdArqLay));
  }
  if (FCodProdVincLay < 0) {
    wPoe("BDCODPROD", Variant(0));
  } else {
    wPoe("BDCODPRODVINC", Variant(FCodProdVincLay));
    wPoe("BDCODPROD", Variant(FCodProdVincLay));
  }
  if (uImportacaoA170_::TextoA170(FDescProdLay)) wPoe("BDDESCPROD", Variant(FDescProdLay));
  wPoe("BDALTCODPROD", Variant(FAltCodProdLay >= 0 ? FAltCodProdLay : 0));
  // 4
  SetAtividadePrevidencia(*M);
  // 5: amounts given.
  auto wValor = [&](const char* c, Currency v) {
    if (uImportacaoA170_::DadoA170(v)) wPoe(c, Variant(v));
  };
  wValor("BDVL_PIS", FVl_PISLay);
  wValor("BDVL_ITEM", FVl_ItemLay);
  wValor("BDVL_COFINS", FVl_CofinsLay);
  wValor("BDVL_BC_PIS", FVl_BC_PISLay);
  wValor("BDVL_BC_COFINS", FVl_BC_CofinsLay);
  wValor("BDVL_DESC", FVl_DescLay);
  if (FCodNatRecLay >= 0) wPoe("BDCODNATREC", Variant(FCodNatRecLay));
  wValor("BDALIQ_PIS", FAliq_PISLay);
  wValor("BDALIQ_COFINS", FAliq_CofinsLay);
  if (FNat_BC_CredLay >= 0) wPoe("BDNAT_BC_CRED", Variant(FNat_BC_CredLay));
  // 6: situation codes known to their tables.
  if (FCodCSTCOFLay >= 0) {
    if (!FCSTCOF) {
      FCSTCOF.reset(TOKA_BASE_TTABCSTCOFMGR::CreateMgr(nullptr, false));
      FCSTCOF->SetConexao(&M->Conexao());
      FCSTCOF->CarregaCodigos(0);
    }
    const std::string w = FCSTCOF->GetCST(FCodCSTCOFLay);
    if (!w.empty()) {
      wPoe("BDCODCSTCOF", Variant(FCodCSTCOFLay));
      wPoe("BDCSTCOF", Variant(w));
    }
  }
  if (FCodCSTPISLay >= 0) {
    if (!FCSTPIS) {
      FCSTPIS.reset(TOKA_BASE_TTABCSTPISMGR::CreateMgr(nullptr, false));
      FCSTPIS->SetConexao(&M->Conexao());
      FCSTPIS->CarregaCodigos(0);
    }
    const std::string w = FCSTPIS->GetCST(FCodCSTPISLay);
    if (!w.empty()) {
      wPoe("BDCODCSTPIS", Variant(FCodCSTPISLay));
      wPoe("BDCSTPIS", Variant(w));
    }
  }
  // 7
  if (FInd_Orig_CredLay >= 0) wPoe("BDIND_ORIG_CRED", Variant(FInd_Orig_CredLay));
  if (uImportacaoA170_::TextoA170(FDescr_ComplLay)) wPoe("BDDESCR_COMPL", Variant(FDescr_ComplLay));
  if (uImportacaoA170_::TextoA170(FCodigoEAN)) wPoe("BDCODIGOEAN", Variant(FCodigoEAN));
  // 8
  if (FCodEmpLay > 0 && FCodEmpLay != FCodEmpAnt) CarregaEmpresa();
  // 9: a cancelled note keeps no values when the installation zeroes cancelled notes.
  TDAOFactory* H = Cabecalho();
  if (H && !H->IsEmpty()) {
    const auto& wCanceladas = TVerificaoNotasCanceladas::GetCodCanceladas();
    const int wSit = TDAOFactory::CampoInteiro(H, "BDCODSITNF");
    if (std::find(wCanceladas.begin(), wCanceladas.end(), wSit) != wCanceladas.end()) {
      if (!FParGer && !FParGerDado) {
        FParGer.reset(TTPARGERMGR::CreateMgr(nullptr));
        FParGer->SetConexao(&M->Conexao());
      }
      if ((FParGerDado ? FParGerDado : FParGer.get())->GetZERANFCANCELADA())
        for (const char* c : {"BDVL_ITEM", "BDVL_DESC", "BDVL_BC_PIS", "BDVL_PIS", "BDVL_BC_COFINS", "BDVL_COFINS",
                              "BDALIQ_PIS", "BDALIQ_COFINS"})
          wPoe(c, Variant(Currency()));
    }
  }
  // 10
  AplicaAcoes();
  // 11
  wPoe("BDORIGEMPROD", Variant(static_cast<int>(FOrigemProd)));
  wPoe("BDORDVINCPRO", Variant(++FOrdVincPro));
  M->Post();
  FCodEmpAnt = FCodEmpLay;
}

}  // namespace escrita
