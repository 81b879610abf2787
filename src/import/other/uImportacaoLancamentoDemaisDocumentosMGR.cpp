#include "import/other/uImportacaoLancamentoDemaisDocumentosMGR.h"

#include <memory>
#include <vector>

#include "core/uClasses_YK.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "entries/installments/uMovParDemDocDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVDEMRETDBMGR.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "entries/taxes/OKA_EMP_TCALCOPFACTORING_F100.h"
#include "import/framework/uImportacaoDemaisDocumentos.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoLancamentoDemaisDocumentosMGR_ {

// A column of the other-document list: field, kind ('S' text, 'N' number, 'I' integer, 'D' date;
// 0: declared by the base), width, base type (1: digits only) and position (from 1; 0: not read).
struct TColunaDemais {
  const char* Nome;
  char Tipo;
  int Tamanho;
  int TipoBase;
  int Posicao;
};

const TColunaDemais cColunasDemais[] = {
    {"BDIND_ORIG_CRED", 'I', 0, 0, 0},  {"BDCODCSTPIS", 'S', 2, 0, 11},    {"BDCODCSTCOF", 'S', 2, 0, 15},
    {"BDNAT_BC_CRED", 'I', 0, 0, 19},   {"BDCGCTER", 'S', 18, 1, 3},       {"BDCODPROD", 'S', 60, 0, 4},
    {"BDIND_OPER", 'I', 0, 0, 2},       {"BDDT_OPER", 'D', 0, 0, 5},       {"BDDATAPGTO", 'D', 0, 0, 82},
    {"BDVL_OPER", 'N', 0, 0, 8},        {"BDVL_BC_PIS", 'N', 0, 0, 12},    {"BDALIQ_PIS", 'N', 0, 0, 13},
    {"BDVLR_PIS", 'N', 0, 0, 14},       {"BDVL_BC_COFINS", 'N', 0, 0, 16}, {"BDALIQ_COFINS", 'N', 0, 0, 17},
    {"BDVLR_COFINS", 'N', 0, 0, 18},    {"BDDESC_DOC_OPER", 'S', 250, 0, 21}, {"BDCODCENTRO", 'I', 0, 0, 0},
    {"BDCODTPCC", 'I', 0, 0, 22},       {"BDVLRPIS", 'N', 0, 0, 23},       {"BDCODTIPO", 'I', 0, 0, 0},
    {"BDCODNATREC", 'I', 0, 0, 20},     {"BDCODTIPODOC", 'I', 0, 0, 1},    {"BDNUMDOC", 'I', 0, 0, 6},
    {"BDREFLAN", 'I', 0, 0, 0},         {"BDCODRECPIS", 'I', 0, 0, 24},    {"BDVLRCOFINS", 'N', 0, 0, 25},
    {"BDCODRECCOFINS", 'I', 0, 0, 26},  {"BDVLRCSOCIAL", 'N', 0, 0, 27},   {"BDCODRECCSOCIAL", 'N', 0, 0, 28},
    {"BDCODIND_NAT_RET", 'I', 0, 0, 29}, {"BDNATREC", 'S', 3, 0, 32},      {"BDTABELA", 'S', 10, 0, 33},
    {"BDCODIGOATVPREV", 'S', 10, 0, 34}, {"BDVLRIR", 'N', 0, 0, 35},       {"BDCODRECIR", 'I', 0, 0, 36},
    {"BDISSRET", 'N', 0, 0, 37},        {"BDNRCONTRATO", 'S', 20, 0, 52},  {"BDVLRCOMISSAO", 'N', 0, 0, 53},
    {"BDTTBRUTOCRED", 'N', 0, 0, 39},   {"BDIOF", 'N', 0, 0, 40},          {"BDTARIFAS", 'N', 0, 0, 41},
    {"BDVLRLIQUIDO", 'N', 0, 0, 42},    {"BDCODTPLA", 'S', 20, 0, 54},     {"BDCODPLAPADRAO", 'I', 0, 0, 0},
    {"BDNATRENDIRRF", 'I', 0, 0, 60},   {"BDVLR_BASEIRPF", 'N', 0, 0, 55},
};

// The base's columns this list reads at its own positions.
const std::pair<const char*, int> cPosicoesBase[] = {
    {"BDCODTER", 3}, {"BDCONDPGTO", 7}, {"BDDEBITO", 9}, {"BDCREDITO", 10}};

bool TemTexto(const std::string& prTexto) { return !Trim(prTexto).empty(); }

}  // namespace uImportacaoLancamentoDemaisDocumentosMGR_

using namespace uImportacaoLancamentoDemaisDocumentosMGR_;

TImportacaoLancamentoDemaisDocumentosMGR::TImportacaoLancamentoDemaisDocumentosMGR(TComponent* prOwner)
    : TImportacaoLancamentoPadraoMGR(prOwner) {
  SetImpPadraoKVT(true);
  // The period is the operation date's.
  SetCampoDataComparacao("BDDT_OPER");
}

TImportacaoLancamentoDemaisDocumentosMGR::~TImportacaoLancamentoDemaisDocumentosMGR() = default;

// ---- layout

void TImportacaoLancamentoDemaisDocumentosMGR::DefineCdsFieldsLancamento() {
  TImportacaoLancamentoPadraoMGR::DefineCdsFieldsLancamento();
  for (const auto& c : cColunasDemais) AddField(c.Nome, c.Tipo, c.TipoBase, c.Tamanho);
  FCdsFieldsLancamento.SetIndice("BDNUMDOC;BDDT_OPER;BDCODTER;BDCODCSTPIS;BDCODCSTCOF");
}

void TImportacaoLancamentoDemaisDocumentosMGR::SetListaPosicaoCampos() {
  TImportacaoLancamentoPadraoMGR::SetListaPosicaoCampos();
  for (const auto& [n, p] : cPosicoesBase) AddPosicaoCampo(n, p);
  for (const auto& c : cColunasDemais) AddPosicaoCampo(c.Nome, c.Posicao);
}

// ---- managers and writers

void TImportacaoLancamentoDemaisDocumentosMGR::CriaDAONodos() {
  TImportacaoLancamentoPadraoMGR::CriaDAONodos();
  // A second run starts afresh: what the previous one created goes first.
  for (TComponent* c : std::vector<TComponent*>{FImportacaoDemais, FDemaisDocDAO}) delete c;
  FConfirmado = false;
  FPlanoEmpresa = -1;
  FTiposNatRec.clear();
  // The import manager keeps its own caption: the review gives the new entries the server's keys
  // (and moves their withholding, factoring and posting rows to them) by that caption; under another
  // the entries would be stored with the run's provisional keys, which start again at the sequence's
  // last key in every run and meet the documents a previous run stored.
  FDemaisDocDAO = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(this, false, true);
  FLancamentoDAO = FDemaisDocDAO;
  FRetencaoDemaisDAO = TOKA_EMP_TMOVDEMRETMGR::CreateMgr(FDemaisDocDAO, false, true);
  FRetencaoDemaisDAO->SetName("spRetencao");
  FDemaisDocDAO->AddAggregateDAO(FRetencaoDemaisDAO);
  FRetencaoDAO = FRetencaoDemaisDAO;
  FFactoringDAO = TOKA_EMP_TCALCOPFACTORING_F100MGR::CreateMgr(FDemaisDocDAO, false, true);
  FDemaisDocDAO->AddAggregateDAO(FFactoringDAO);
  FParcelasDAO = TMovParDemDocMGR::CreateMgr(FDemaisDocDAO, false, false, true);
  FDemaisDocDAO->AddAggregateDAO(FParcelasDAO);
  FImportacaoDemais = new TImportacaoDemaisDocumentos(this);
  FImportacaoDemais->SetDAOLancamento(FDemaisDocDAO);
  FImportacaoDemais->SetDAOMovPar(FParcelasDAO);
  FImportacaoDemais->SetInconsistencias(GetInconsistenciasKVT());
  FImportacaoLancamento = FImportacaoDemais;
  // The company's stored other documents, for the review's duplicate check (after the writer gave
  // the manager its import structure).
  FDemaisDocDAO->SetDAONotasExistentes(Variant(FCodEmp), "");
}

Variant TImportacaoLancamentoDemaisDocumentosMGR::Consulta(const std::string& prSQL) {
  const auto r = TConexaoBanco::Atual().ConsultaSQL(prSQL);
  return r.empty() || r[0].empty() ? Variant() : r[0][0];
}

int TImportacaoLancamentoDemaisDocumentosMGR::ContaDoTexto(int prPlano, const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  if (t.empty() || prPlano <= 0) return 0;
  auto wConta = [](const TTextoSQL& q) {
    const Variant v = Consulta(q.Texto());
    return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
  };
  if (SoNumeros(t) == t) {
    if (t.size() > 6) return 0;
    TTextoSQL q("select BDCODTPLA from PLANOS_TPLA where BDCODPLAPADRAO = ");
    q << prPlano << " and BDCODTPLA = " << StrToIntDef(t, 0);
    return wConta(q);
  }
  TTextoSQL r("select first 1 BDCODTPLA from PLANOS_TPLA where BDCODPLAPADRAO = ");
  r << prPlano << " and trim(cast(BDCTALON as varchar(40))) = ";
  r.Literal(t);
  r << " order by BDCODTPLA";
  if (const int c = wConta(r)) return c;
  TTextoSQL a("select first 1 BDCODTPLA from PLANOS_TPLA where BDCODPLAPADRAO = ");
  a << prPlano << " and upper(trim(BDAPELIDO)) = ";
  a.Literal(UpperCase(t));
  a << " order by BDCODTPLA";
  return wConta(a);
}

// ---- a second run of the same file

bool TImportacaoLancamentoDemaisDocumentosMGR::LancamentoJaGravado() {
  // A stored entry of the company with the line's operation, date, number, participant, value and
  // both CSTs is the same document: its line is told once and not written again.
  const std::string wDoc = SoNumeros(Trim(Texto("BDCGCTER")));
  TTextoSQL w("select count(*) from OKA_EMP_TMOVDEMAISDOC_F100 D left join TTERCEIRO T on (T.BDCODTER = D.BDCODTER) "
              "where D.BDCODEMP = ");
  w << FCodEmp << " and D.BDDT_OPER = ";
  w.Data(Data("BDDT_OPER"));
  w << " and coalesce(D.BDVL_OPER, 0) = " << Moeda("BDVL_OPER") << " and coalesce(D.BDNUMDOC, '') = ";
  w.Literal(Inteiro("BDNUMDOC") > 0 ? std::to_string(Inteiro("BDNUMDOC")) : std::string());
  w << " and coalesce(D.BDCODCSTPIS, -1) = " << StrToIntDef(Trim(Texto("BDCODCSTPIS")), -1)
    << " and coalesce(D.BDCODCSTCOF, -1) = " << StrToIntDef(Trim(Texto("BDCODCSTCOF")), -1)
    << " and coalesce(D.BDDESC_DOC_OPER, '') = ";
  w.Literal(Trim(Texto("BDDESC_DOC_OPER")));
  w << " and coalesce(replace(replace(replace(T.BDCGCTER, '.', ''), '/', ''), '-', ''), '') = ";
  w.Literal(wDoc);
  if (TConexaoBanco::Atual().ValorSQL(w.Texto()).AsInt64Def() <= 0) return false;
  GetInconsistenciasKVT()->Add_Atencao("Demais documentos de " + FormatDateTime("dd/mm/yyyy", Data("BDDT_OPER")) +
                                       " no valor de " + FormatFloat("0.00", Numero("BDVL_OPER")) +
                                       " não importado, o mesmo já se encontra na base!");
  return true;
}

// ---- header values

void TImportacaoLancamentoDemaisDocumentosMGR::SetCamposLancamentoDAO() {
  TImportacaoLancamentoPadraoMGR::SetCamposLancamentoDAO();
  TImportacaoDemaisDocumentos& D = *FImportacaoDemais;
  D.SetCODSTATUSLANLay(2);
  // 2: the operation indicator of the file (0 acquisition, 1 revenue, 2 other) is the key after it
  // in the operation types. A registry without the row (a database whose table was never filled)
  // still stores a valid indicator as the EFD Contribuições import stores it, the key after it.
  {
    const int wInd = Inteiro("BDIND_OPER");
    TTextoSQL q("select BDIND_OPER from OKA_BASE_TAB_TIPO_OPERACAO where BDIND_OPER = ");
    q << wInd + 1;
    const Variant v = Consulta(q.Texto());
    if (!v.IsNull())
      D.SetIND_OPER_Lay(static_cast<int>(v.AsInt64Def()));
    else if (wInd >= 0 && wInd <= 2)
      D.SetIND_OPER_Lay(wInd + 1);
  }
  // 3
  D.SetDT_OPER_Lay(Data("BDDT_OPER"));
  if (Data("BDDATAPGTO").Value > 0) D.SetDATAPGTO_Lay(Data("BDDATAPGTO"));
  D.SetVL_OPER_Lay(Moeda("BDVL_OPER"));
  if (TemTexto(Texto("BDDESC_DOC_OPER"))) D.SetDESC_DOC_OPER_Lay(Trim(Texto("BDDESC_DOC_OPER")));
  if (!Valor("BDCODTIPO").IsNull()) D.SetCODTIPO_Lay(Inteiro("BDCODTIPO"));
  // 4: the document type with its description and flags.
  if (!Valor("BDCODTIPODOC").IsNull()) {
    TTextoSQL q("select BDDESCRICAO, BDNAOCONTABILIZA, BDAUTONOMO, BDCONTABAUTOFOLHA from OKA_BASE_TCADTIPODEMDOC "
                "where BDCODTIPODOC = ");
    q << Inteiro("BDCODTIPODOC");
    const auto r = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
    if (!r.empty()) {
      auto wVerdade = [](const Variant& v) { return !v.IsNull() && SameText(Trim(v.AsString()), "TRUE"); };
      D.SetCODTIPODOC_Lay(Inteiro("BDCODTIPODOC"));
      D.SetDESCCODTIPODOC_Lay(r[0][0].IsNull() ? std::string() : r[0][0].AsString());
      D.SetNAOCONTABILIZA_Lay(wVerdade(r[0][1]));
      D.SetAUTONOMO_Lay(wVerdade(r[0][2]));
      D.SetCONTABAUTOFOLHA_Lay(wVerdade(r[0][3]));
    }
  }
  // 5
  if (Inteiro("BDNUMDOC") > 0) D.SetNUMDOC_Lay(Inteiro("BDNUMDOC"));
  D.SetNumDocIniLay(Variant(std::string()));
  D.SetNumDocFimLay(Variant(std::string()));
  D.SetPAGAMENTO_Lay(Trim(Texto("BDCONDPGTO")));
  // 6 to 10: the CSTs as the tables key them, PIS and COFINS, the withheld values.
  auto wCST = [](const char* prTabela, const char* prCodigo, const char* prCST, const std::string& prTexto) {
    TTextoSQL q("select ");
    q.Identificador(prCodigo) << " from ";
    q.Identificador(prTabela) << " where trim(";
    q.Identificador(prCST) << ") = ";
    q.Literal(Trim(prTexto));
    const Variant v = Consulta(q.Texto());
    return v.IsNull() ? -1 : static_cast<int>(v.AsInt64Def());
  };
  if (TemTexto(Texto("BDCODCSTPIS")))
    if (const int c = wCST("OKA_BASE_TTABCSTPIS", "BDCODCSTPIS", "BDCSTPIS", Texto("BDCODCSTPIS")); c >= 0)
      D.SetCODCSTPIS_Lay(c);
  D.SetVL_BC_PIS_Lay(Moeda("BDVL_BC_PIS"));
  D.SetALIQ_PIS_Lay(Moeda("BDALIQ_PIS"));
  D.SetVLR_PIS_Lay(Moeda("BDVLR_PIS"));
  D.SetVLR_CSOCIAL_Lay(Moeda("BDVLRCSOCIAL"));
  D.SetVLR_ISS_Lay(Moeda("BDISSRET"));
  D.SetVLR_IR_Lay(Moeda("BDVLRIR"));
  D.SetVLR_PIS_RET_Lay(Moeda("BDVLRPIS"));
  D.SetVLR_COFINS_RET_Lay(Moeda("BDVLRCOFINS"));
  D.SetNAOVALIDACONTRATO(D.GetDadosEmpresa().NAOVALIDACONTRATO);
  if (TemTexto(Texto("BDCODCSTCOF")))
    if (const int c = wCST("OKA_BASE_TTABCSTCOF", "BDCODCSTCOF", "BDCSTCOF", Texto("BDCODCSTCOF")); c >= 0)
      D.SetCODCSTCOF_Lay(c);
  D.SetVL_BC_COFINS_Lay(Moeda("BDVL_BC_COFINS"));
  D.SetALIQ_COFINS_Lay(Moeda("BDALIQ_COFINS"));
  D.SetVLR_COFINS_Lay(Moeda("BDVLR_COFINS"));
  // 11: the credit base when the table knows it.
  if (Inteiro("BDNAT_BC_CRED") > 0) {
    TTextoSQL q("select count(*) from OKA_BASE_TAB_BC_CRED where BDNAT_BC_CRED_EXP = ");
    q << Inteiro("BDNAT_BC_CRED");
    if (TConexaoBanco::Atual().ValorSQL(q.Texto()).AsInt64Def() > 0) D.SetNAT_BC_CRED_Lay(Inteiro("BDNAT_BC_CRED"));
  }
  // 12: the credit origin after the file's indicator (empty: 1).
  D.IND_ORIG_CRED = Inteiro("BDCODNATREC") + 1;
  // 13: the account of the company's cost-centre plan the line names, with its plan and name.
  if (Inteiro("BDCODTPCC") > 0) {
    TTextoSQL q("select first 1 c.BDCODCENTRO, c.BDCODTPCC, c.BDNOMCTA from CENTROS_TPCC c where c.BDCODCENTRO = "
                "(select first 1 r.BDCODCENTROS from TEMPRESAS_REF r where r.BDCODEMP = ");
    q << FCodEmp << " order by r.BDREFEMP desc) and c.BDCODTPCC = " << Inteiro("BDCODTPCC");
    const auto r = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
    if (!r.empty()) {
      D.SetCODCENTRO_Lay(static_cast<int>(r[0][0].AsInt64Def()));
      D.SetCODTPCC_Lay(static_cast<int>(r[0][1].AsInt64Def()));
      D.SetNOMCTA_Lay(r[0][2].IsNull() ? std::string() : Trim(r[0][2].AsString()));
    }
  }
  // 15: the product's output code, linked by the review.
  if (TemTexto(Texto("BDCODPROD"))) D.SetCodProdArq(Trim(Texto("BDCODPROD")));
  // 16
  if (TemTexto(Texto("BDDEBITO"))) D.DEBITO_Lay = Trim(Texto("BDDEBITO"));
  if (TemTexto(Texto("BDCREDITO"))) D.CREDITO_Lay = Trim(Texto("BDCREDITO"));
  // 17: the revenue nature of the table and PIS CST the line gives (the CST with two digits).
  if (TemTexto(Texto("BDNATREC")) && StrToIntDef(Trim(Texto("BDNATREC")), -1) >= 0) {
    std::string wCST = Trim(Texto("BDCODCSTPIS"));
    if (wCST.size() == 1) wCST = "0" + wCST;
    TTextoSQL q("select first 1 BDCODNATREC from OKA_BASE_TTAB_NATREC where BDNATREC = ");
    q << StrToIntDef(Trim(Texto("BDNATREC")), -1) << " and trim(BDTABELA) = ";
    q.Literal(Trim(Texto("BDTABELA")));
    q << " and trim(BDCST) = ";
    q.Literal(wCST);
    q << " order by BDCODNATREC";
    const Variant v = Consulta(q.Texto());
    if (!v.IsNull()) D.SetCODNATREC_Lay(static_cast<int>(v.AsInt64Def()));
  }
  // 18: the social-security activity of the code in force at the operation date (an end date of
  // zero: still in force).
  if (TemTexto(Texto("BDCODIGOATVPREV")) && Data("BDDT_OPER").Value > 0) {
    TTextoSQL q("select first 1 BDORDENATVPREV from OKA_BASE_TTABATVCONPREV where trim(BDCODIGOATVPREV) = ");
    q.Literal(Trim(Texto("BDCODIGOATVPREV")));
    q << " and (BDDATAINIPREV is null or BDDATAINIPREV <= ";
    q.Data(Data("BDDT_OPER"));
    q << ") and (BDDATAFIMPREV is null or BDDATAFIMPREV <= '1899-12-30' or BDDATAFIMPREV >= ";
    q.Data(Data("BDDT_OPER"));
    q << ") order by BDORDENATVPREV";
    const Variant v = Consulta(q.Texto());
    if (!v.IsNull()) D.ORDENATVPREV = static_cast<int>(v.AsInt64Def());
  }
  // 19
  D.SetVLRCOMISSAO_Lay(Moeda("BDVLRCOMISSAO"));
  if (TemTexto(Texto("BDNRCONTRATO"))) D.SetCHAVECONT_Lay(Trim(Texto("BDNRCONTRATO")));
  D.setIOF_Lay(Moeda("BDIOF"));
  D.setTTBRUTOCRED_Lay(Moeda("BDTTBRUTOCRED"));
  D.setTARIFAS_Lay(Moeda("BDTARIFAS"));
  D.setVLRLIQUIDO_Lay(Moeda("BDVLRLIQUIDO"));
  D.SetNaoImportaContrato(true);
  // 20: the account of the company's chart; a given account always names the chart.
  if (TemTexto(Texto("BDCODTPLA"))) {
    if (FPlanoEmpresa < 0) {
      TTextoSQL q("select first 1 BDCODPLAPADRAO from TEMPRESAS_REF where BDCODEMP = ");
      q << FCodEmp << " order by BDREFEMP desc";
      const Variant v = Consulta(q.Texto());
      FPlanoEmpresa = v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
    }
    FCodPlaPadrao = FPlanoEmpresa;
    if (const int c = ContaDoTexto(FPlanoEmpresa, Texto("BDCODTPLA"))) D.SetCODTPLA_Lay(c);
    if (FPlanoEmpresa > 0) D.SetCODPLAPADRAO_Lay(FPlanoEmpresa);
  }
}

// ---- participant

void TImportacaoLancamentoDemaisDocumentosMGR::AvisaParticipanteNaoCadastrado() {
  // The line names a CNPJ or CPF the registry does not have: the document goes without participant,
  // and the user is told which one was not found (with the document's other findings).
  const std::string wDigitos = SoNumeros(Trim(Texto("BDCGCTER")));
  TDAOFactory* H = FLancamentoDAO;
  if (wDigitos.empty() || !H || FChaveLancamento <= 0) return;
  TField* f = H->FindField("BDCODTER");
  if (!f || (!f->IsNull() && f->AsInteger() > 0)) return;
  TListaPK wPK = H->GetObjListaPK();
  const std::string wNumero = Inteiro("BDNUMDOC") > 0 ? std::to_string(Inteiro("BDNUMDOC")) : std::string();
  GetInconsistenciasKVT()->Add_Atencao("Lançamento demais documentos - Documento " + wNumero + ": participante " +
                                           TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wDigitos) +
                                           " não cadastrado; o documento fica sem participante.",
                                       true, &wPK);
}

// ---- withholding and factoring rows

void TImportacaoLancamentoDemaisDocumentosMGR::SetDadosItemLancamentoDAO() {
  AvisaParticipanteNaoCadastrado();
  SetDadosRetencaoDAO();
  SetCamposFactoringDAO();
}

void TImportacaoLancamentoDemaisDocumentosMGR::SetCamposRetencaoDAO() {
  TOKA_EMP_TMOVDEMRETMGR& R = *FRetencaoDemaisDAO;
  R.FieldByName("BDCODEMP").SetAsInteger(FCodEmp);
  R.FieldByName("BDCHAVE").SetAsInteger(FChaveLancamento);
  // 2: the revenue codes as the table keys them.
  auto wReceita = [&](const char* prCampo) {
    TTextoSQL q("select first 1 BDCODREC from TCODREC where trim(BDCODRECOF) = ");
    q.Literal(std::to_string(Inteiro(prCampo)));
    return Consulta(q.Texto());
  };
  if (Inteiro("BDCODRECPIS") > 0)
    if (const Variant v = wReceita("BDCODRECPIS"); !v.IsNull()) R.SetCODRECPIS(v);
  if (Inteiro("BDCODRECCOFINS") > 0)
    if (const Variant v = wReceita("BDCODRECCOFINS"); !v.IsNull()) R.SetCODRECCOFINS(v);
  if (Inteiro("BDCODRECCSOCIAL") > 0)
    if (const Variant v = wReceita("BDCODRECCSOCIAL"); !v.IsNull()) R.SetCODRECCSOCIAL(v);
  auto wPoe = [&](const char* c, const char* prCampo) {
    if (TField* f = R.FindField(c)) f->SetAsCurrency(Moeda(prCampo));
  };
  wPoe("BDVLRPIS", "BDVLRPIS");
  wPoe("BDVLRCOFINS", "BDVLRCOFINS");
  wPoe("BDVLRCSOCIAL", "BDVLRCSOCIAL");
  wPoe("BDVLR_BASEIRPF", "BDVLR_BASEIRPF");
  // 3: the nature of withholding by its two-digit code ("03" for 3).
  if (!Valor("BDCODIND_NAT_RET").IsNull() && Inteiro("BDCODIND_NAT_RET") > 0) {
    const int n = Inteiro("BDCODIND_NAT_RET");
    TTextoSQL q("select first 1 BDCODIND_NAT_RET, BDDESCRICAO from OKA_BASE_TIND_NAT_RET where trim(BDREGEXP) = ");
    q.Literal((n <= 9 ? "0" : "") + std::to_string(n));
    const auto r = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
    if (!r.empty()) {
      R.SetCODIND_NAT_RET(r[0][0]);
      if (TField* f = R.FindField("BDDESCIND_NAT_RET")) f->SetAsString(r[0][1].IsNull() ? "" : r[0][1].AsString());
    }
  }
  // 4
  if (Inteiro("BDCODRECIR") > 0) R.SetCODRECIR(Variant(Inteiro("BDCODRECIR")));
  wPoe("BDVLRIR", "BDVLRIR");
  wPoe("BDISSRET", "BDISSRET");
  // 5: the nature of income of the line's code under its IR revenue code.
  if (Inteiro("BDNATRENDIRRF") > 0) {
    TTextoSQL q("select first 1 BDCODNATREND from OKA_BASE_TNATREND where trim(BDCODNATRENDDESC) = ");
    q.Literal(std::to_string(Inteiro("BDNATRENDIRRF")));
    q << " and trim(BDCODRECEITA) = ";
    q.Literal(std::to_string(Inteiro("BDCODRECIR")));
    q << " order by BDCODNATREND";
    const Variant v = Consulta(q.Texto());
    if (!v.IsNull()) R.SetNatRend(static_cast<int>(v.AsInt64Def()));
  }
  // 6: the kind of revenue nature from the company's EFD Contribuições incidence of the month
  // (0 non-cumulative, 1 cumulative, 2 both), read once per company and month.
  if (Data("BDDT_OPER").Value > 0) {
    const int wRef = StrToIntDef(FormatDateTime("yyyymm", Data("BDDT_OPER")), 0);
    const std::string wChave = std::to_string(FCodEmp) + "." + std::to_string(wRef);
    auto it = FTiposNatRec.find(wChave);
    if (it == FTiposNatRec.end()) {
      int wTipo = -1;
      std::unique_ptr<TOKA_INT_TSPED_PIS_COFINSMGR> wPar(TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(nullptr, false));
      if (wPar->GetDadosExportacao(FCodEmp, wRef))
        if (TField* f = wPar->FindField("BDINCTRIB"); f && !f->IsNull()) wTipo = f->AsInteger();
      it = FTiposNatRec.emplace(wChave, wTipo).first;
    }
    if (it->second >= 0 && it->second <= 2) R.SetTipoNatRec(it->second);
  }
}

void TImportacaoLancamentoDemaisDocumentosMGR::SetCamposFactoringDAO() {
  // Every entry gets its factoring row, also without factoring values.
  TOKA_EMP_TCALCOPFACTORING_F100MGR& F = *FFactoringDAO;
  F.Append();
  F.FieldByName("BDCODEMP").SetAsInteger(FCodEmp);
  F.FieldByName("BDCHAVE").SetAsInteger(FChaveLancamento);
  for (const char* c : {"BDTTBRUTOCRED", "BDIOF", "BDTARIFAS", "BDVLRLIQUIDO"})
    if (!Valor(c).IsNull())
      if (TField* f = F.FindField(c)) f->SetAsCurrency(Moeda(c));
  F.Post();
}

void TImportacaoLancamentoDemaisDocumentosMGR::SetDadosFinais() {
  TImportacaoLancamentoPadraoMGR::SetDadosFinais();
  if (FImportacaoDemais && FParcelasDAO)
    FImportacaoDemais->SetDadosParcelamentoAutomatico(FCodEmp, FImportacaoDemais->SLDadosCabecalho(), FStatus, nullptr);
}

// ---- review

void TImportacaoLancamentoDemaisDocumentosMGR::ChamaProcessoTreeView() {
  FListaDAO.clear();
  TImportacaoLancamentoPadraoMGR::ChamaProcessoTreeView();
  if (FTipoImportacaoAutomatica == tiaPulvo || FTipoImportacaoAutomatica == tiaTrovo ||
      FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente) {
    // A run cancelled or refused stores nothing: half a file is never confirmed.
    if (GetCancelado() || GetArquivoRecusado()) return;
    SetDadosFinais();
    static constexpr const char* cClasse = "TUtilImportacao_Padrao_YK_Treeview";
    std::unique_ptr<TComponent> wUtil(TClassRegistry::CreateByName(cClasse, this));
    auto* u = dynamic_cast<TUtilImportacao_Padrao_Treeview*>(wUtil.get());
    if (!u) throw Exception(std::string("Classe \"") + cClasse + "\" não encontrada!");
    std::vector<TDAOFactory*> wNodos{FDemaisDocDAO};
    u->SetTipoImportacaoAutomatica(FTipoImportacaoAutomatica);
    u->SetLimpaInconsistenciasImportacaoProp(false);
    u->SetListaDAO(wNodos);
    u->SetInconsistencias(GetInconsistenciasKVT());
    u->SetCodEmp(FCodEmp);
    u->SetSemTela(true);
    FConfirmado = u->ExecutaImportacao();
    return;
  }
  if (FDemaisDocDAO->IsEmpty()) {
    MessageDlgKVT("Não há dados a serem importados!", mtInformation, {mbOK}, 0);
    return;
  }
  std::vector<TObjetoTela> wObjetos{TObjetoTela::Inteiro(FCodEmp), TObjetoTela(GetInconsistenciasKVT()),
                                    TObjetoTela(static_cast<TComponent*>(this)),
                                    TObjetoTela(static_cast<TComponent*>(nullptr)), TObjetoTela::Inteiro(0)};
  std::vector<TComponent*> wDAOs{FDemaisDocDAO};
  TPackagesUtil::CarregaFormParamsObjListaDAO("TfrImportacaoSpedTreeView", Owner() ? Owner() : this, wDAOs, wObjetos,
                                              FDemaisDocDAO);
}

}  // namespace escrita
