// The registers of an EFD Contribuições file that become entries of their own: the service
// documents of block A (A100 with its A110, A120 and A170 lines) as service entries, the other
// documents and operations of F100 as other-document entries, and the real-estate operations of
// F200 with the period's payment.

#include <algorithm>
#include <cstdlib>

#include "core/uClasses_YK.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "core/uUnidadeMedidaDBMGR.h"
#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_BASE_TCADTIPODEMDOCDBMGR.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "entries/sped/uOKA_EMP_TA110A120.h"
#include "import/framework/uImportacaoA170.h"
#include "import/framework/uImportacaoDemaisDocumentos.h"
#include "import/framework/uImportacaoItemLancamentoServico.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "import/realestate/uImportacaoLancamentoOperImobiliaria.h"
#include "import/realestate/uImportacaoLancamentoOperImobiliariaPagamento.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/writers/uImportacaoA110.h"
#include "import/writers/uImportacaoA120.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DateTime_KVT.h"
#include "platform/kvt/dao/ImportacaoCadProdutos.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoSpedMGRContribuicoes_ {

// A field's digits as a number (0 when it has none or is not one).

// The state of a participant of the registry, through its city.
std::string SiglaUFParticipante(int prCodTer) {
  if (prCodTer <= 0) return {};
  TTextoSQL w("SELECT UF.BDSIGLAUF FROM TTERCEIRO T JOIN TCIDADE C ON C.BDCODCID = T.BDCODCID JOIN TUF UF ON "
              "UF.BDCODUF = C.BDCODUF WHERE T.BDCODTER = ");
  w << prCodTer;
  const Variant v = TConexaoBanco::Atual().ValorSQL(w.Texto());
  return v.IsNull() ? std::string() : Trim(v.AsStringDef());
}

// The code of the row of a code table whose column prCampo holds the field's number: false when
// the field is no number or no row has it.
bool CodigoTabela(const char* prTabela, const char* prCampo, const std::string& prValor, const char* prCodigo,
                  int& prAchado) {
  const std::string v = Trim(prValor);
  const int n = StrToIntDef(v, -1);
  if (v.empty() || n < 0) return false;
  TTextoSQL w("SELECT FIRST 1 ");
  w.Identificador(prCodigo) << " FROM ";
  w.Identificador(prTabela) << " WHERE ";
  w.Identificador(prCampo) << " = " << n << " ORDER BY 1";
  const Variant r = TConexaoBanco::Atual().ValorSQL(w.Texto());
  if (r.IsNull()) return false;
  prAchado = static_cast<int>(r.AsInt64Def());
  return true;
}

// The internal code of the CST table row whose CST (prCampoCST) is the field's number.
bool CodigoCST(const char* prTabela, const char* prCodigo, const char* prCampoCST, const std::string& prValor,
               int& prAchado) {
  const std::string v = Trim(prValor);
  const int n = StrToIntDef(v, -1);
  if (v.empty() || n < 0) return false;
  TTextoSQL w("SELECT ");
  w.Identificador(prCodigo) << ", ";
  w.Identificador(prCampoCST) << " FROM ";
  w.Identificador(prTabela) << " ORDER BY 1";
  for (const auto& l : TConexaoBanco::Atual().ConsultaSQL(w.Texto()))
    if (!l[0].IsNull() && !l[1].IsNull() && StrToIntDef(Trim(l[1].AsStringDef()), -1) == n) {
      prAchado = static_cast<int>(l[0].AsInt64Def());
      return true;
    }
  return false;
}

// A service entry of the company stored with that kind, number, series, participant (none when
// not above 0) and issue date.
bool ServicoGuardado(int prCodEmp, int prTipoLan, const std::string& prNumero, const std::string& prSerie, int prCodTer,
                     TDateTime prEmissao) {
  TTextoSQL w("SELECT COUNT(*) FROM OKA_EMP_TMOVSER S WHERE S.BDCODEMP = ");
  w << prCodEmp << " AND S.BDTIPLAN = " << prTipoLan << " AND S.BDNUMDOCINI = ";
  w.Literal(prNumero);
  w << " AND COALESCE(S.BDSERIE, '') = ";
  w.Literal(prSerie);
  w << " AND S.BDDATAEMISSAO = ";
  w.Data(prEmissao);
  if (prCodTer > 0)
    w << " AND S.BDCODTER = " << prCodTer;
  return TConexaoBanco::Atual().ValorSQL(w.Texto()).AsInt64Def() > 0;
}

// The values an F100 line gives its other-document entry, as the entry stores them.
struct TDemaisDocumentoLido {
  int FCodEmp = 0, FIndOper = 0, FCodTer = 0, FCSTPIS = -1, FCSTCOF = -1;
  TDateTime FData;
  Currency FValor, FPIS, FCOFINS;
  std::string FDescricao;
};

// An other-document entry of the company stored with every value of the line (a second run of the
// same file): operation, date, participant (none when not above 0), value, both CSTs, PIS, COFINS
// and description.
bool DemaisDocumentoGuardado(const TDemaisDocumentoLido& prLido) {
  TTextoSQL w("SELECT COUNT(*) FROM OKA_EMP_TMOVDEMAISDOC_F100 D WHERE D.BDCODEMP = ");
  w << prLido.FCodEmp << " AND D.BDIND_OPER = " << prLido.FIndOper << " AND D.BDDT_OPER = ";
  w.Data(prLido.FData);
  w << " AND COALESCE(D.BDCODTER, 0) = " << (prLido.FCodTer > 0 ? prLido.FCodTer : 0)
    << " AND COALESCE(D.BDVL_OPER, 0) = " << prLido.FValor << " AND COALESCE(D.BDVLR_PIS, 0) = " << prLido.FPIS
    << " AND COALESCE(D.BDVLR_COFINS, 0) = " << prLido.FCOFINS;
  w << " AND COALESCE(D.BDCODCSTPIS, -1) = " << prLido.FCSTPIS << " AND COALESCE(D.BDCODCSTCOF, -1) = "
    << prLido.FCSTCOF << " AND COALESCE(D.BDDESC_DOC_OPER, '') = ";
  w.Literal(prLido.FDescricao);
  return TConexaoBanco::Atual().ValorSQL(w.Texto()).AsInt64Def() > 0;
}

}  // namespace uImportacaoSpedMGRContribuicoes_

using namespace uImportacaoSpedMGRContribuicoes_;

// ---- Managers and writers --------------------------------------------------------------------------

void TImportacaoSpedMGR::CriaGerenciadoresContribuicoes() {
  FImportouA100 = false;
  FImportacaoA170 = nullptr;
  FEmpresaLida = false;
  FOKA_BASE_TCADTIPODEMDOC = nullptr;
  // Service items, with their A170 rows, and the A110 and A120 complements, held with the headers
  // for the review.
  FLancamentoItemServicoDAO = TLancamentoItemServicoMGR::CreateMgr(FLancamentoServicoDAO, true, true);
  FLancamentoServicoDAO->AddAggregateDAO(FLancamentoItemServicoDAO);
  TNaturezaOperacaoMGR* N = Guarda(TNaturezaOperacaoMGR::CreateMGR(this, false));
  N->CommandText("select * from OKA_BASE_TNATOP");
  FLancamentoItemServicoDAO->SetDAONaturezaOperacao(N);
  FOKA_EMP_TA110DAO = TOKA_EMP_TA110MGR::CreateMgr(FLancamentoServicoDAO, false, true);
  FOKA_EMP_TA110DAO->SetDAOCadInfComplementares(FOKA_BASE_TCADINFCOMDAO);
  FLancamentoServicoDAO->AddAggregateDAO(FOKA_EMP_TA110DAO);
  FOKA_EMP_TA120DAO = TOKA_EMP_TA120MGR::CreateMgr(FLancamentoServicoDAO, false, true);
  FLancamentoServicoDAO->AddAggregateDAO(FOKA_EMP_TA120DAO);
  FImportacaoLancamentoServico = Guarda(new TImportacaoLancamentoServico(this));
  FImportacaoLancamentoServico->SetDAOLancamento(FLancamentoServicoDAO);
  FImportacaoLancamentoServico->SetDAOTerceiro(FParticipanteDAO);
  FImportacaoLancamentoServico->SetInconsistencias(GetInconsistenciasKVT());
  FImportacaoLancamentoServico->SetChavesPrevistas(true);
  FImportacaoItemLancamentoServico = Guarda(new TImportacaoItemLancamentoServico(this));
  FImportacaoItemLancamentoServico->SetDAOItem(FLancamentoItemServicoDAO);
  FImportacaoItemLancamentoServico->SetDAOLancPadrao(FLancamentoServicoDAO);
  FImportacaoItemLancamentoServico->SetInconsistencias(GetInconsistenciasKVT());
  FImportacaoItemLancamentoServico->SetDaoProduto(FCadPro_VincDAO);
  FImportacaoItemLancamentoServico->SetDAOTerceiro(FParticipanteDAO);
  FImportacaoItemLancamentoServico->SetDAOUnidadeMedida(FUnidadeMedidaDAO);
  FImportacaoItemLancamentoServico->SetImportacaoCadProdutos(FImportacaoCadProdutos);
  // The item writer's A170 writer exists from the start: the A100 gives it the product origin.
  FImportacaoItemLancamentoServico->SetObjetosImportacaoA170();
  FImportacaoA110 = std::make_shared<TImportacaoA110>();
  FImportacaoA110->SetDAOA110(FOKA_EMP_TA110DAO);
  FImportacaoA120 = std::make_shared<TImportacaoA120>();
  FImportacaoA120->SetDAOA120(FOKA_EMP_TA120DAO);
  // Other documents.
  FImportacaoDemaisDocumentos = Guarda(new TImportacaoDemaisDocumentos(this));
  FImportacaoDemaisDocumentos->SetDAOLancamento(FOKA_EMP_TMOVDEMAISDOC_F100MGR);
  FImportacaoDemaisDocumentos->SetDAOTerceiro(FParticipanteDAO);
  FImportacaoDemaisDocumentos->SetInconsistencias(GetInconsistenciasKVT());
  // The company's stored other documents, for the review's duplicate check of each line.
  if (FOKA_EMP_TMOVDEMAISDOC_F100MGR) FOKA_EMP_TMOVDEMAISDOC_F100MGR->SetDAONotasExistentes(Variant(FCodEmp), "");
  if (FOKA_EMP_TMOVDEMAISDOC_F100MGR && FPacoteDemaisNaSessao > 0)
    FOKA_EMP_TMOVDEMAISDOC_F100MGR->ConfiguraSessao(FPacoteDemaisNaSessao);
  // Staged service entries are not linked to the payroll product's stored notes (the review links a
  // row held in memory to the one it matches, keeping the payroll's values): with that product
  // installed they stay in memory.
  if (FPacoteServicosNaSessao > 0 && (WP_SISTEMAS() & cSistemaFolha) == 0)
    FLancamentoServicoDAO->ConfiguraSessao(FPacoteServicosNaSessao);
  // Their buffers: each document leaves whole, with its children.
  FPacoteLanSer = TPacoteSped();
  FPacoteLanSer.FDAO = FLancamentoServicoDAO;
  FPacoteDemaisDoc = TPacoteSped();
  FPacoteDemaisDoc.FDAO = FOKA_EMP_TMOVDEMAISDOC_F100MGR;
  FServicosEscritos = FDemaisDocEscritos = 0;
  FServicosDoArquivo.clear();
  // Real-estate operations and their payments, staged for the review.
  FRCF200 = 0;
  FChaveBaseF200 = -1;
  FOperacoesImobDAO = Guarda(TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR::CreateMgr(this, false, true));
  FOperacoesImobDAO->SetCODTIPOIMPORTACAOLAY(GetCodTipoSped());
  FOperacoesImobDAO->SetImportacaoLay(true);
  FPagamentosImobDAO = Guarda(TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::CreateMgr(this, false, true));
  FImportacaoOperImob = std::make_shared<TImportacaoLancamentoOperImobiliaria>();
  FImportacaoOperImob->SetDaoLancamentoOperImobiliaria(FOperacoesImobDAO);
  FImportacaoOperImob->Inicializa(this);
  FImportacaoPagtoOperImob = std::make_shared<TImportacaoLancamentoOperImobiliariaPagamento>();
  FImportacaoPagtoOperImob->SetDaoPagamentoOperImobiliaria(FPagamentosImobDAO);
  FImportacaoPagtoOperImob->SetCODEMPLay(FCodEmp);
  FImportacaoPagtoOperImob->Inicializa(this);
}

// ---- Block A ---------------------------------------------------------------------------------------

int TImportacaoSpedMGR::GetTipoLan() const {
  const std::string t = Trim(Campo(2));
  return !t.empty() && StrToIntDef(TiraTodosSinais(t), -1) == 0 ? 1 : 0;
}

int TImportacaoSpedMGR::GetCondPgto() const {
  const int w = StrToIntDef(TiraTodosSinais(Trim(Campo(13))), -1);
  return w == 0 ? 0 : w == 1 ? 1 : 2;
}

int TImportacaoSpedMGR::GetCFOP(int prTipoLan) {
  if (!FEmpresaLida) {
    FEmpresaLida = true;
    TTextoSQL w("SELECT UF.BDSIGLAUF, E.BDCODCID FROM TEMPRESAS E LEFT OUTER JOIN TUF UF ON UF.BDCODUF = E.BDCODUF "
                "WHERE E.BDCODEMP = ");
    w << FCodEmp;
    const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
    FSiglaUFEmp = l.empty() ? std::string() : UpperCase(Trim(l[0][0].AsStringDef()));
    FCodCidEmp = l.empty() || l[0][1].IsNull() ? 0 : static_cast<int>(l[0][1].AsInt64Def());
  }
  const std::string wUF = UpperCase(Trim(FSiglaUFTer));
  int wPrefixo = 0;
  if (wUF == "EX")
    wPrefixo = 3;
  else if (wUF == FSiglaUFEmp)
    wPrefixo = 1;
  else
    wPrefixo = 2;
  int wNat = 0;
  if (prTipoLan == 1)
    wNat = wPrefixo * 1000000 + 933000;
  else if (prTipoLan == 0)
    wNat = (wPrefixo + 4) * 1000000 + 933000;
  if (wNat == 0 || !FImportacaoItemLancamentoServico) return wNat;
  TNaturezaOperacaoMGR* N = FImportacaoItemLancamentoServico->GetDAONaturezaOperacao();
  if (N && N->Active() && !N->IsEmpty() && !N->SearchKey("BDCODNAT", {Variant(wNat)})) return 0;
  return wNat;
}

void TImportacaoSpedMGR::SetDadosA100() {
  FImportouA100 = false;
  TImportacaoLancamentoServico* S = FImportacaoLancamentoServico;
  TImportacaoItemLancamentoServico* T = FImportacaoItemLancamentoServico;
  if (!S || !T || !FLancamentoServicoDAO || !FLancamentoEntSaiFields) return;
  // 1
  const TDateTime wData = GetDataRegistro(FArrCampos);
  const int wSit = TImportacaoSpedMGR::GetValorInt(Campo(5));
  FLancamentoEntSaiFields->FLancarNF = GetLancarNF(2, wSit, false, wData);
  if (!FLancamentoEntSaiFields->FLancarNF) return;
  // 2
  SetParticipanteAtual(Trim(Campo(4)), std::string());
  const int wTipoLan = GetTipoLan();
  // A document the company has stored already (a second run of the same file) is not written again.
  if (ServicoGuardado(FCodEmp, wTipoLan, Trim(Campo(8)), Trim(Campo(6)), FCodTerAtu,
                      Trim(Campo(10)).empty() ? wData : GetDataFormatada(Campo(10)))) {
    FLancamentoEntSaiFields->FLancarNF = false;
    FInconsistencias->Add_Atencao("Documento de serviço " + Trim(Campo(8)) +
                                  " não importado, o mesmo já se encontra na base!");
    return;
  }
  if (ServicoRepetidoNoArquivo(wTipoLan, Trim(Campo(8)), Trim(Campo(6)), Trim(Campo(4)),
                               Trim(Campo(10)).empty() ? wData : GetDataFormatada(Campo(10)))) {
    FLancamentoEntSaiFields->FLancarNF = false;
    return;
  }
  // 3: the services written so far may leave: this one is not written yet.
  CheckWriteLancamentoServico(false, ++FServicosEscritos);
  S->InicializaVariaveis();
  S->SetCodEmpLay(FCodEmp);
  S->SetTIPLANLay(wTipoLan);
  if (FCodTerAtu > 0) S->SetCodTerLay(FCodTerAtu);
  S->SetAltCodTerLay(FAltCodTer);
  if (!FCGCTerAtu.empty() && FCodTerAtu > 0) S->SetCNPJTerLay(FCGCTerAtu);
  S->SetEspecieLay(GetEditStringText(FEditServicoEspecie));
  S->SetCODSITNFLay(wSit);
  S->SetSerieLay(Campo(6));
  S->SetSubSerieLay(Campo(7));
  S->SetNumDocIniLay(Variant(Trim(Campo(8))));
  S->SetNumDocFimLay(Variant(Trim(Campo(8))));
  S->SetChaveNFeLay(Campo(9));
  S->SetDT_EXE_SERVLay(wData);
  const TDateTime wEmissao = Trim(Campo(10)).empty() ? wData : GetDataFormatada(Campo(10));
  S->SetDataEmissaoLay(wEmissao);
  S->SetCondPgtoLay(GetCondPgto());
  S->SetDescontoNotaLay(GetValorCurr(Campo(14)));
  S->SetVLRRETPISLay(GetValorCurr(Campo(19)));
  S->SetVLRRETCOFINSLay(GetValorCurr(Campo(20)));
  if (FCodCidTer < 1) GetCFOP(-1);  // reads the company's city and state
  S->SetCODCIDLay(FCodCidTer >= 1 ? FCodCidTer : FCodCidEmp);
  S->SetCodTipoLay(GetCodTipoSped());
  // 4: a cancelled document without participant takes the default one, whose state then counts.
  int wPadrao = 0;
  if (TVerificaoNotasCanceladas::IsCancelada(wSit) && FCodTerAtu < 1 && GetEditCodigoValor(FEditCodTerNotasCanc) > 0) {
    wPadrao = GetEditCodigoValor(FEditCodTerNotasCanc);
    S->SetCodTerLay(wPadrao);
    S->SetAltCodTerLay(0);
    FSiglaUFTer = SiglaUFParticipante(wPadrao);
  }
  // 5
  if (FIDPulvo > 0) S->SetIDPulvo(FIDPulvo);
  SetDataBloqueio(wEmissao);
  S->SetRegistro(false, false);
  TLancamentoServicoMGR* L = FLancamentoServicoDAO;
  if (L->IsEmpty()) return;
  // A staged header is linked to its participant by document at the commit; the default participant
  // is a registered one, known by its code: it keeps that code, as the header held in memory does.
  if (wPadrao > 0 && L->GetHugeFileForTpIntegracao() && L->FieldByName("BDCODTER").IsNull()) {
    L->Edit();
    L->FieldByName("BDCODTER").SetAsInteger(wPadrao);
    L->Post();
  }
  const int wChave = L->FieldByName("BDCHAVE").AsInteger();
  const TDateTime wEmissaoLinha = L->FieldByName("BDDATAEMISSAO").IsNull() ? wEmissao
                                                                             : L->FieldByName("BDDATAEMISSAO").AsDateTime();
  // 6
  T->InicializaVariaveis();
  T->SetCodEmpLay(FCodEmp);
  T->SetChaveLay(wChave);
  T->SetREFLANATVM(TDateTime_KVT::GetAnoMes(wEmissaoLinha));
  T->SetCodNatLay(GetCFOP(wTipoLan));
  T->SetVlrContabLay(GetValorCurr(Campo(12)));
  T->SetBCISSSERLay(GetValorCurr(Campo(15)));
  T->SetVlrPISLay(GetValorCurr(Campo(16)));
  T->SetVlrCofinsLay(GetValorCurr(Campo(18)));
  T->SetVLRISSSERLay(GetValorCurr(Campo(21)));
  T->SetProdutoUmAUm(false);
  if (TImportacaoA170* A = T->GetImportacaoA170()) A->SetOrigemProd(wTipoLan == 1 ? topSaida : topEntrada);
  T->SetRegistro(true, true, false, false);
  CheckWriteLancamentoServico(false, FServicosEscritos);
  FLancamentoEntSaiFields->FChave = wChave;
  // 7
  FImportouA100 = true;
}

void TImportacaoSpedMGR::SetDadosA110() {
  if (!FImportouA100 || !FImportacaoA110 || !FLancamentoItemServicoDAO || FLancamentoItemServicoDAO->IsEmpty()) return;
  TImportacaoA110& A = *FImportacaoA110;
  A.InicializaVariaveis();
  A.SetCodEmpLay(FCodEmp);
  A.SetChaveLay(FLancamentoItemServicoDAO->FieldByName("BDCHAVE").AsInteger());
  A.SetCodInfCompLay(Campo(2));
  A.SetTxt_ComplLay(Trim(Campo(3)));
  A.SetRegistro();
  CheckWriteLancamentoServico(false, FServicosEscritos);
}

void TImportacaoSpedMGR::SetDadosA120() {
  if (!FImportouA100 || !FImportacaoA120 || !FLancamentoItemServicoDAO || FLancamentoItemServicoDAO->IsEmpty()) return;
  TImportacaoA120& A = *FImportacaoA120;
  A.InicializaVariaveis();
  A.SetCodEmpLay(FCodEmp);
  A.SetChaveLay(FLancamentoItemServicoDAO->FieldByName("BDCHAVE").AsInteger());
  A.SetVl_Tot_ServLay(GetValorCurr(Campo(2)));
  A.SetVl_BC_PISLay(GetValorCurr(Campo(3)));
  A.SetVl_PIS_IMPLay(GetValorCurr(Campo(4)));
  A.SetDt_Pag_PISLay(GetDataFormatada(Campo(5)));
  A.SetVl_BC_CofinsLay(GetValorCurr(Campo(6)));
  A.SetVl_Cofins_IMPLay(GetValorCurr(Campo(7)));
  A.SetDt_Pag_CofinsLay(GetDataFormatada(Campo(8)));
  A.SetLoc_Exe_ServLay(TImportacaoSpedMGR::GetValorInt(Campo(9)));
  A.SetRegistro();
  CheckWriteLancamentoServico(false, FServicosEscritos);
}

void TImportacaoSpedMGR::SetDadosA170() {
  TLancamentoItemServicoMGR* I = FLancamentoItemServicoDAO;
  if (!FImportouA100 || !I || I->IsEmpty() || !FImportacaoItemLancamentoServico) return;
  // 1
  if (!FImportacaoA170) {
    FImportacaoA170 = FImportacaoItemLancamentoServico->GetImportacaoA170();
    if (FImportacaoA170 && !FImportacaoA170->GetImportacaoItemServico())
      FImportacaoA170->SetImportacaoItemServico(FImportacaoItemLancamentoServico);
  }
  TImportacaoA170* A = FImportacaoA170;
  if (!A) return;
  // 2
  A->InicializaVariaveis();
  A->SetCodEmpLay(FCodEmp);
  A->SetChaveLay(I->FieldByName("BDCHAVE").AsInteger());
  A->SetOrdemLay(I->FieldByName("BDORDEM").AsInteger());
  A->SetNUM_ITEMLay(TImportacaoSpedMGR::GetValorInt(Campo(2)));
  // 3: the product the file's 0200 registered under the item code.
  const std::string wCodigo = GetCodigoItemArquivo(Trim(Campo(3)));
  if (FCadPro_VincDAO && FCadPro_VincDAO->Active() &&
      FCadPro_VincDAO->SearchKey("BDCODEMP;BDCODSAIDA", {Variant(FCodEmp), Variant(wCodigo)})) {
    const int wProd = StrToIntDef(Trim(FCadPro_VincDAO->CampoTexto("BDCODPROD")), 0);
    A->SetCodProdLay(wProd);
    A->SetCodProdVincLay(wProd);
    A->SetCodProdArqLay(FCadPro_VincDAO->CampoTexto("BDCODSAIDA"));
    A->SetDescProdLay(FCadPro_VincDAO->CampoTexto("BDDESCPROD"));
    if (FCadPro_VincDAO->FindField("BDCODIGOEAN")) A->SetCodigoEAN(FCadPro_VincDAO->CampoTexto("BDCODIGOEAN"));
    A->SetAltCodProdLay(1);
  }
  // 4
  A->SetDescr_ComplLay(Trim(Campo(4)));
  A->SetVl_ItemLay(GetValorCurr(Campo(5)));
  A->SetVl_DescLay(GetValorCurr(Campo(6)));
  // 5: codes of the tables; a code not found leaves its column unset.
  int c = 0;
  if (CodigoTabela("OKA_BASE_TAB_BC_CRED", "BDNAT_BC_CRED_EXP", Campo(7), "BDNAT_BC_CRED", c)) A->SetNat_BC_CredLay(c);
  if (CodigoTabela("OKA_BASE_TAB_IND_ORIG_CRED", "BDINDICADOR", Campo(8), "BDIND_ORIG_CRED", c))
    A->SetInd_Orig_CredLay(c);
  // The situation codes by the CST as the file writes it: the tables' internal codes are their own.
  if (CodigoCST("OKA_BASE_TTABCSTPIS", "BDCODCSTPIS", "BDCSTPIS", Campo(9), c)) A->SetCodCSTPISLay(c);
  if (CodigoCST("OKA_BASE_TTABCSTCOF", "BDCODCSTCOF", "BDCSTCOF", Campo(13), c)) A->SetCodCSTCOFLay(c);
  // 6
  A->SetVl_BC_PISLay(GetValorCurr(Campo(10)));
  A->SetAliq_PISLay(GetValorCurr(Campo(11)));
  A->SetVl_PISLay(GetValorCurr(Campo(12)));
  A->SetVl_BC_CofinsLay(GetValorCurr(Campo(14)));
  A->SetAliq_CofinsLay(GetValorCurr(Campo(15)));
  A->SetVl_CofinsLay(GetValorCurr(Campo(16)));
  A->SetRegistro();
  CheckWriteLancamentoServico(false, FServicosEscritos);
}

// ---- F100 ------------------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosF100() {
  TImportacaoDemaisDocumentos* D = FImportacaoDemaisDocumentos;
  if (!D || !FOKA_EMP_TMOVDEMAISDOC_F100MGR || !FLancamentoEntSaiFields) return;
  // 1
  if (!FOKA_BASE_TCADTIPODEMDOC) {
    FOKA_BASE_TCADTIPODEMDOC = Guarda(TOKA_BASE_TCADTIPODEMDOCMGR::CreateMgr(this, false));
    FOKA_BASE_TCADTIPODEMDOC->CommandText(" Select * from OKA_BASE_TCADTIPODEMDOC ");
  }
  TOKA_BASE_TCADTIPODEMDOCMGR* T = FOKA_BASE_TCADTIPODEMDOC;
  // 2
  D->InicializaVariaveis();
  // 3
  const TDateTime wData = Trim(Campo(5)).empty() ? GetDataFim() : GetDataFormatada(Campo(5));
  // 4
  const int wIndOper = TImportacaoSpedMGR::GetValorInt(Campo(2));
  const bool wNoPeriodo = !(wData < GetDataIni()) && !(GetDataFim() < wData);
  FLancamentoEntSaiFields->FLancarNF =
      wNoPeriodo || FIgnoraData || (wData < GetDataFim() && Trim(Campo(2)) == "0");
  if (!FLancamentoEntSaiFields->FLancarNF) return;
  // 5: the other documents written so far may leave: this one is not written yet.
  CheckWriteDemaisDocumentos(false, ++FDemaisDocEscritos);
  D->SetCodEmpLay(FCodEmp);
  D->SetIND_OPER_Lay(wIndOper + 1);
  // 6
  std::string wDescricao = Campo(19);
  int wTipo = -1;
  if (!Trim(wDescricao).empty()) {
    D->SetDESCCODTIPODOC_Lay(wDescricao);
    bool wAchou = false;
    for (T->First(); !T->Eof() && !wAchou; T->Next())
      if (SameText(Trim(T->CampoTexto("BDDESCRICAO")), Trim(wDescricao))) {
        wAchou = true;
        wTipo = TDAOFactory::CampoInteiro(T, "BDCODTIPODOC");
      }
    if (wAchou) {
      D->SetCODTIPODOC_Lay(wTipo);
    } else {
      wDescricao.clear();
      D->SetDESCCODTIPODOC_Lay(wDescricao);
    }
  }
  if (wTipo < 1) {
    TEdit* e = wIndOper == 0 ? FEditAquisicao : wIndOper == 1 ? FEditSujeitoPag : FEditNaoSujeitoPag;
    wTipo = StrToIntDef(GetEditStringText(e), -1);
    if (wTipo >= 0) D->SetCODTIPODOC_Lay(wTipo);
  }
  // 7
  if (wTipo >= 0 && T->SearchKey("BDCODTIPODOC", {Variant(wTipo)})) {
    auto wVerdade = [T](const char* c) { return T->FindField(c) && SameText(Trim(T->CampoTexto(c)), "TRUE"); };
    D->SetNAOCONTABILIZA_Lay(wVerdade("BDNAOCONTABILIZA"));
    D->SetAUTONOMO_Lay(wVerdade("BDAUTONOMO"));
    D->SetCONTABAUTOFOLHA_Lay(wVerdade("BDCONTABAUTOFOLHA"));
    if (Trim(wDescricao).empty()) D->SetDESCCODTIPODOC_Lay(T->CampoTexto("BDDESCRICAO"));
  }
  // 8
  D->SetCodProdArq(Campo(4));
  D->SetDT_OPER_Lay(wData);
  D->SetVL_OPER_Lay(GetValorCurr(Campo(6)));
  D->SetNumDocIniLay(Variant(std::string()));
  D->SetNumDocFimLay(Variant(std::string()));
  // 9
  if (!Trim(Campo(3)).empty()) {
    SetParticipanteAtual(Trim(Campo(3)), std::string());
    if (FCodTerAtu > 0) {
      D->SetCodTerLay(FCodTerAtu);
      D->SetAltCodTerLay(FAltCodTer);
      if (!FCGCTerAtu.empty()) D->SetCNPJTerLay(FCGCTerAtu);
    }
  }
  // 10
  auto wInteiro = [this](int i) { return StrToIntDef(Trim(Campo(i)), -1); };
  if (wInteiro(7) >= 0) D->SetCODCSTPIS_Lay(wInteiro(7));
  D->SetVL_BC_PIS_Lay(GetValorCurr(Campo(8)));
  D->SetALIQ_PIS_Lay(GetValorCurr(Campo(9)));
  D->SetVLR_PIS_Lay(GetValorCurr(Campo(10)));
  if (wInteiro(11) >= 0) D->SetCODCSTCOF_Lay(wInteiro(11));
  D->SetVL_BC_COFINS_Lay(GetValorCurr(Campo(12)));
  D->SetALIQ_COFINS_Lay(GetValorCurr(Campo(13)));
  D->SetVLR_COFINS_Lay(GetValorCurr(Campo(14)));
  if (wInteiro(15) >= 0) D->SetNAT_BC_CRED_Lay(wInteiro(15));
  // The credit origin of the file (0 domestic market, 1 import) is stored as the key of its row in
  // the origins' table, as the A170 lines store it (0 is "not informed", which the F100 rules refuse
  // for an acquisition); without such a row, the file's indicator plus one.
  if (int wOrigem = 0; CodigoTabela("OKA_BASE_TAB_IND_ORIG_CRED", "BDINDICADOR", Campo(16), "BDIND_ORIG_CRED", wOrigem) &&
                       wOrigem > 0)
    D->IND_ORIG_CRED = wOrigem;
  else if (wInteiro(16) >= 0)
    D->IND_ORIG_CRED = wInteiro(16) + 1;
  if (!Trim(Campo(19)).empty()) D->SetDESC_DOC_OPER_Lay(Campo(19));
  D->SetNaoImportaContrato(true);
  D->SetPAGAMENTO_Lay("V");
  D->SetCodTipoLay(GetCodTipoSped());
  // 11: a document the company has stored already (a second run of the same file) is not written
  // again.
  TDemaisDocumentoLido wLido;
  wLido.FCodEmp = FCodEmp;
  wLido.FIndOper = wIndOper + 1;
  wLido.FData = wData;
  wLido.FCodTer = Trim(Campo(3)).empty() ? 0 : FCodTerAtu;
  wLido.FValor = GetValorCurr(Campo(6));
  wLido.FPIS = GetValorCurr(Campo(10));
  wLido.FCOFINS = GetValorCurr(Campo(14));
  wLido.FCSTPIS = wInteiro(7);
  wLido.FCSTCOF = wInteiro(11);
  wLido.FDescricao = Trim(Campo(19));
  if (DemaisDocumentoGuardado(wLido)) {
    FLancamentoEntSaiFields->FLancarNF = false;
    FInconsistencias->Add_Atencao("Demais documentos de " + FormatDateTime("dd/mm/yyyy", wData) + " no valor de " +
                                  Trim(Campo(6)) + " não importado, o mesmo já se encontra na base!");
    return;
  }
  D->SetRegistro(false, false);
}

// ---- Flushing ------------------------------------------------------------------------------------

bool TImportacaoSpedMGR::ServicoRepetidoNoArquivo(int prTipoLan, const std::string& prNumero,
                                                  const std::string& prSerie, const std::string& prParticipante,
                                                  TDateTime prEmissao) {
  const std::string wChave = std::to_string(prTipoLan) + "|" + prNumero + "|" + UpperCase(prSerie) + "|" +
                             prParticipante + "|" + FormatDateTime("yyyymmdd", prEmissao);
  if (FServicosDoArquivo.insert(wChave).second) return false;
  FInconsistencias->Add_Atencao("Documento de serviço " + prNumero +
                                " repetido no arquivo, não importado novamente!");
  return true;
}

void TImportacaoSpedMGR::CheckWriteLancamentoServico(bool prForce, int prDocumento) {
  if (!prForce) ++FPacoteLanSer.FContador;
  EnviaPacote(FPacoteLanSer, prForce, mpDocumento, prDocumento);
}

void TImportacaoSpedMGR::CheckWriteDemaisDocumentos(bool prForce, int prDocumento) {
  if (!prForce) ++FPacoteDemaisDoc.FContador;
  EnviaPacote(FPacoteDemaisDoc, prForce, mpDocumento, prDocumento);
}

// ---- F200 ------------------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosF200() {
  TImportacaoLancamentoOperImobiliaria* O = FImportacaoOperImob.get();
  TImportacaoLancamentoOperImobiliariaPagamento* P = FImportacaoPagtoOperImob.get();
  if (!O || !P || !FOperacoesImobDAO) return;
  // 1
  ++FRCF200;
  O->InicializaVariaveis();
  P->InicializaVariaveis();
  // 3
  // The provisional key of a new operation is above the company's stored ones, so that its payment
  // is told from a stored operation's when the review gives the operation its key.
  if (FChaveBaseF200 < 0) {
    TTextoSQL q("SELECT MAX(BDCHAVE) FROM OKA_EMP_TMOVOPIMOBILIARIA_F200 WHERE BDCODEMP = ");
    q << FCodEmp;
    const Variant v = TConexaoBanco::Atual().ValorSQL(q.Texto());
    FChaveBaseF200 = v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
  }
  O->SetCODEMPLay(FCodEmp);
  O->SetCHAVELay(FChaveBaseF200 + FRCF200);
  O->SetNOMEMPREENDIMENTO(Campo(4));
  // 4
  const int wEmpre = GetIndexEmpre(Campo(4), Campo(3), Campo(21));
  if (wEmpre >= 0) {
    const TDadosEmpre& e = GetDadosEmpre(wEmpre);
    O->SetCODEMPREENDIMENTOLay(e.FCodigo);
    O->SetNOMEMPREENDIMENTO(e.FNome);
    P->SetCodEmpreendLay(e.FCodigo);
    P->SetNOMEMPREENDIMENTO(e.FNome);
  }
  // 5
  O->SetNOMEUNIDIMOB(Campo(5));
  const int wUnid = GetIndexUnidImob(Campo(5), wEmpre >= 0 ? GetDadosEmpre(wEmpre).FCodigo : 0);
  if (wUnid >= 0) {
    const TDadosUnidImob& u = GetDadosUnidImob(wUnid);
    O->SetCODIGOUNIIMOBLay(u.FCodigo);
    O->SetNOMEUNIDIMOB(u.FNome);
    P->SetCodUnidImobLay(u.FCodigo);
    P->SetNOMEUNIDIMOB(u.FNome);
  }
  // 6
  const int wTipoOper = StrToIntDef(Trim(Campo(2)), -1);
  const TDateTime wContrato = GetDataFormatada(Campo(8));
  O->SetTIPOOPERIMOBLay(wTipoOper);
  O->SetNRCONTRATOLay(Campo(6));
  O->SetDATACONTRATOLay(wContrato);
  O->SetCNPJTer(Campo(7));
  // 7
  const int wTer = GetIndexCodTer(Campo(7));
  if (wTer >= 0) {
    const TDadosTerceiro& t = GetDadosTerceiro(wTer);
    O->SetCODTERLay(t.FCodigo);
    O->SetNomeTer(t.FNome);
    O->SetCNPJTer(t.FCNPJ);
    P->SetNomeTer(t.FNome);
    P->SetCNPJTer(t.FCNPJ);
  }
  // 8
  if (!Trim(Campo(22)).empty()) O->SetINFCOMPLEMENTARLay(Campo(22));
  O->SetVLRINCIALVENDALay(GetValorCurr(Campo(9)));
  P->SetNRCONTRATOLay(Campo(6));
  P->SetTIPOOPERIMOBLay(wTipoOper);
  // 9
  FOperacoesImobDAO->SetCODTIPOIMPORTACAOLAY(GetCodTipoSped());
  P->SetCODTIPOIMPORTACAOLAY(GetCodTipoSped());
  O->SetCODTIPOLay(GetCodTipoSped());
  // 10: the stored operation of the development, unit, acquirer, contract date and number.
  const int wOper = GetIndexLanOperImob(wEmpre, wUnid, TDateTime(-1.0), Campo(7), wContrato, Campo(6));
  const bool wNova = wOper < 0;
  int wOrdemArmazenada = 0;
  if (wNova) {
    O->SetRegistro();
  } else {
    const TDadosLanOperImob& d = GetDadosLanOperImob(wOper);
    O->SetCHAVELay(d.FChave);
    P->SetTIPOCONTABILIZACAOLay(d.BDTIPOCONTABILIZACAO);
    O->SetTipoContabilizacaoLay(d.BDTIPOCONTABILIZACAO);
    O->SetExisteLancamentoLay(true);
    O->SetTIPOOPERIMOBLay(d.FTIPOOPERIMOB);
    O->SetNRCONTRATOLay(d.FNumCont);
    O->SetDATACONTRATOLay(d.BDDATACONTRATO);
    if (d.FCODTERLay > 0) O->SetCODTERLay(d.FCODTERLay);
    if (!d.BDINFCOMPLEMENTAR.empty()) O->SetINFCOMPLEMENTARLay(d.BDINFCOMPLEMENTAR);
    O->SetVLRINCIALVENDALay(d.BDVLRINCIALVENDA);
    if (d.bdQTDPARCELAS > 0) O->SetQTDPARCELASLay(d.bdQTDPARCELAS);
    O->SetVLRPARCELALay(d.BDVLRPARCELA);
    O->SetVLRCOMISSAOLay(d.BDVLRCOMISSAO);
    if (d.BDCODTIPO > 0) O->SetCODTIPOLay(d.BDCODTIPO);
    O->SetQtdCUBIniLay(d.bdQtdCUBIni);
    O->SetQtdCUBParLay(d.BDQtdCUBPar);
    wOrdemArmazenada = d.FOrdem;
    O->SetRegistro();
  }
  // 11: the payment of the period's last day.
  P->SetCODEMPLay(FCodEmp);
  P->SetTIPOCONTABILIZACAOLay(O->GetTipoContabilizacaoLay());
  const TDateTime wFim = GetDataFim();
  const TDateTime wUltimoDia = TDateTime(IncMonth(EncodeDate(YearOf(wFim), MonthOf(wFim), 1), 1).Value - 1);
  const int wPagto = GetIndexLanOperImob(wEmpre, wUnid, wUltimoDia, Campo(7), wContrato, Campo(6));
  if (wPagto < 0) {
    const int wChave = FOperacoesImobDAO->IsEmpty() ? 0 : FOperacoesImobDAO->FieldByName("BDCHAVE").AsInteger();
    if (wChave < 1) {
      FInconsistencias->Add_Erro("Lançamento de operação imobiliária não encontrado! Empreendimento:" + Campo(4) +
                                 " - Unidade imobiliária:" + Campo(5) + " - Número contrato:" + Campo(6) +
                                 " - Data contrato:" + FormatDateTime("dd/mm/yyyy", wContrato) +
                                 " - Participante: " + std::to_string(O->GetCODTERLay()));
      return;
    }
    P->SetCHAVELay(wChave);
    P->SetORDEMPGTOLay(wNova ? 1 : wOrdemArmazenada + 1);
  } else {
    // The payment of the period is stored already (the same file again): the review would add it a
    // second time under a new order, so it is told and not written.
    FInconsistencias->Add_Atencao("Empreendimento:" + Campo(4) + " - Unidade imobiliária:" + Campo(5) +
                                  " - Número contrato:" + Campo(6) + " - Pagamento já lançado na operação imobiliária!");
    return;
  }
  // 12
  const std::string& f = FDataFinalImportacao;
  P->SetDATAPGTOLay(f.size() == 10 ? EncodeDate(std::atoi(f.substr(6, 4).c_str()), std::atoi(f.substr(3, 2).c_str()),
                                                std::atoi(f.substr(0, 2).c_str()))
                                   : wFim);
  P->SetVLRORIGPARCELALay(O->GetVLRPARCELALay());
  P->SetVLRATUALUNIDADELay(O->GetVLRINCIALVENDALay());
  P->SetVLRTOTRECPARLay(GetValorCurr(Campo(11)));
  auto wInteiro = [this](int i) { return StrToIntDef(Trim(Campo(i)), -1); };
  if (wInteiro(12) >= 0) P->SetCODCSTPISLay(wInteiro(12));
  P->SetBASEPISLay(GetValorCurr(Campo(13)));
  P->SetALIQPISLay(GetValorCurr(Campo(14)));
  P->SetVLRPISLay(GetValorCurr(Campo(15)));
  if (wInteiro(16) >= 0) P->SetCODCSTCOFLay(wInteiro(16));
  P->SetBASECOFINSLay(GetValorCurr(Campo(17)));
  P->SetALIQCOFINSLay(GetValorCurr(Campo(18)));
  P->SetVLRCOFINSLay(GetValorCurr(Campo(19)));
  P->SetRegistro();
}

}  // namespace escrita
