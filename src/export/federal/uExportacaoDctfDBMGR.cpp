#include "export/federal/uExportacaoDctfDBMGR.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "core/uUtil_YK.h"
#include "export/federal/uOKA_INT_TDACONDBMGR.h"
#include "export/federal/uRegistrosDctf.h"
#include "export/federal/uRegrasDctf.h"
#include "platform/enlace/SalvarArquivo.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

struct TExportacaoDctfMGR::TLinhaDarf {
  int Matriz = 0, CodEmp = 0, MatrizFilial = 0;
  std::string CNPJEmp;
  bool ComMovimento = false;
  int CodRec = 0;               // official revenue code
  std::string TipoImposto;      // tax type's export code ("01" IRPJ ...)
  std::string Variacao;         // two digits
  int PerApuracao = -1;
  std::string CodImp, DescImp;
  int CodPeriodo = 0, Referencia = 0, Quota = 0;
  TDateTime Periodo, DataVcto, DataPgto;
  std::string NumRefDoc, CNPJDARF, CNPJEmpSCP;
  int ChaveDARF = 0, CodEmpSCP = 0;
  Currency Valor, Multa, Juros, VlrImpOriginal, VlrRetencao, VlrAcumulo, ValorPgto;
  std::string NumProcComp, CodExpForm;
  bool Compensacao = false;
  bool EmiteSicalc = true;
};

struct TExportacaoDctfMGR::TDebito {
  int EmpresaMatriz = 0, Empresa = 0, Referencia = 0;
  std::string CodigoPeriodo, CodigoPeriodoTA, GrupoTributo, CodigoReceita, Quota, DebitoSCPINC, CNPJSCP;
  dctf::TChaveDebito Chave;
  Currency ValorDebito;
  struct TR11 {
    dctf::TChaveDebito Chave;
    dctf::TPagamentoDctf Pgto;
  };
  struct TR12 {
    dctf::TChaveDebito Chave;
    Currency Compensado;
    std::string Formalizacao, NumProcesso;
  };
  std::vector<TR11> R11;
  std::vector<TR12> R12;
};

namespace uExportacaoDctfDBMGR_ {

using TLinhaDctf = TExportacaoDctfMGR::TLinhaDarf;

std::string CnpjDctf14(const std::string& s) { return dctf::Numero(s, 14); }
std::string VariacaoDctf(const std::string& s) { return dctf::Numero(Trim(s).empty() ? "0" : s, 2); }
int InteiroDctf(const std::string& s) {
  int w = 0;
  return TryStrToInt(Trim(s), w) ? w : 0;
}
Currency ValorDctf(const Variant& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }
TDateTime DataDctf(const Variant& v) { return v.IsNull() ? TDateTime() : v.AsDateTime(); }

// The debt's reference and period date (quarterly guides take the declaration's).
int ReferenciaTADctf(const TLinhaDctf& l, int prPeriodo) { return l.CodPeriodo != 10 ? l.Referencia : prPeriodo; }
std::string PeriodoTADctf(const TLinhaDctf& l, int prPeriodo) {
  if (l.CodPeriodo != 10) return l.Periodo.IsEmpty() ? std::string() : FormatDateTime("dd/mm/yyyy", l.Periodo);
  return FormatDateTime("dd/mm/yyyy", EndOfTheMonth(EncodeDate(prPeriodo / 100, prPeriodo % 100, 1)));
}

// The condition on prCampo of the selected companies, in lists of at most 1,000 codes.
TTextoSQL SelecaoDctf(TEdit_Codigo_Search_KVT* prEdit, const std::string& prCampo) {
  if (!prEdit) return TTextoSQL("1 = 0");
  return prEdit->GetSQLMultiSelectString(prCampo);
}

// The guides of the declaration of prPeriodo: a quarter-end month takes the quarter's quarterly
// guides (period code 10) besides its own others.
void JanelaDctf(TTextoSQL& w, int prPeriodo) {
  const int m = prPeriodo % 100;
  if (m % 3 == 0) {
    w << "((D.BDREFERENCIA between " << dctf::DecRef(prPeriodo, 2) << " and " << prPeriodo
      << " and D.BDCODPERIODO = 10) or (D.BDREFERENCIA = " << prPeriodo << " and coalesce(D.BDCODPERIODO, 0) <> 10))";
  } else {
    w << "(D.BDREFERENCIA = " << prPeriodo << " and coalesce(D.BDCODPERIODO, 0) <> 10)";
  }
}

// "prCampo in (...)" of prCodigos, in lists of at most 1,000 codes joined by "or".
TTextoSQL ListaDctf(const std::string& prCampo, const std::set<int>& prCodigos) {
  TTextoSQL w;
  if (prCodigos.empty()) {
    w << "1 = 0";
    return w;
  }
  w << "(";
  size_t i = 0;
  for (int c : prCodigos) {
    if (i % 1000 == 0) {
      if (i) w << ") or ";
      w.Identificador(prCampo) << " in (";
    } else {
      w << ", ";
    }
    w << c;
    ++i;
  }
  w << "))";
  return w;
}

}  // namespace uExportacaoDctfDBMGR_

using namespace uExportacaoDctfDBMGR_;

TExportacaoDctfMGR::~TExportacaoDctfMGR() { SetInconsistencias_KVT(nullptr); }

TExportacaoDctfMGR* TExportacaoDctfMGR::CreateMgr(TComponent* prOwner) {
  auto* w = CriaDAO<TExportacaoDctfMGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable, "");
  w->FDAOConfiguracaoDCTF = TOKA_INT_TDCTFMGR::CreateMgr(w, false);
  return w;
}

bool TExportacaoDctfMGR::Inicializa() {
  const bool w = TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  FPeriodo = 0;
  FDadosDCTFExpTela = nullptr;
  FQtdPgto = FQtdTotal = 0;
  FDCTF202503 = false;
  FTemR30 = false;
  return w;
}

void TExportacaoDctfMGR::SetInconsistencias_KVT(TInconsistencias_KVT* prLista) {
  TrocaReferencia(this, FInconsistencias, prLista);
}

void TExportacaoDctfMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_DataIniFim_DBMGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FInconsistencias) FInconsistencias = nullptr;
}

// ---- data of the run

std::string TExportacaoDctfMGR::GetSQLExportacao() const {
  TTextoSQL w(
      "select coalesce(E.BDCODMATRIZ, E.BDCODEMP), D.BDCODEMP, E.BDCNPJEMP, coalesce(E.BDCODMATRIZ, 0), R.BDCODRECOF, "
      "T.BDEXP, I.BDVARIACAO, I.BDPERAPURACAO, I.BDCODIMP, I.BDDESCIMP, D.BDCODPERIODO, D.BDREFERENCIA, D.BDQUOTA, "
      "D.BDPERIODO, D.BDDATAVCTO, D.BDNUMREFDOC, D.BDCHAVEDARF, D.BDCNPJDARF, coalesce(D.BDCODEMPSCP, 0), S.BDCNPJEMP, "
      "D.BDVALOR, D.BDMULTA, D.BDJUROS, coalesce(D.BDVLRIMPORIGINAL, D.BDVALOR), D.BDVLRRETENCAO, D.BDVLRACUMULO, "
      "P.BDDATAPGTO, iif(P.BDVALORPGTO < D.BDVALOR, P.BDVALORPGTO, D.BDVALOR), P.BDNUMPROCCOMP, P.BDCOMPENSACAO, "
      "F.BDCODEXPFORM, I.BDEMITESICALC "
      "from TDARFPADRAO D join TEMPRESAS E on (E.BDCODEMP = D.BDCODEMP) "
      "left join TIMPOSTO I on (I.BDCODIMP = D.BDCODIMP) left join TCODREC R on (R.BDCODREC = D.BDCODREC) "
      "left join TTIPOIMPOSTO T on (T.BDCODTIPIMP = R.BDTIPOIMPOSTO) ");
  // The declaration takes the guides of a variation registered for their revenue code; the hand-off
  // to the web declaration takes them all.
  if (!FIsMIT) w << "join TVARIACAO_RECEITA V on (V.BDCODREC = D.BDCODREC and V.BDVARIACAO = I.BDVARIACAO) ";
  w << "left join TDARFGERPGTO P on (P.BDCODEMP = D.BDCODEMP and P.BDCHAVEDARF = D.BDCHAVEDARF) "
       "left join OKA_BASE_TTABFORMCOMP F on (F.BDORDEMFORM = P.BDORDEMFORM) "
       "left join TEMPRESAS S on (S.BDCODEMP = D.BDCODEMPSCP) where (";
  w << SelecaoDctf(FCodEmp, "D.BDCODEMP") << " or " << SelecaoDctf(FCodEmp, "E.BDCODMATRIZ")
    << ") and coalesce(D.BDTOTAL, 0) > 0 and ";
  JanelaDctf(w, FPeriodo);
  w << " order by 1, T.BDORDEMEXPMIT, T.BDEXP, R.BDCODRECOF, I.BDVARIACAO, D.BDCODPERIODO, D.BDREFERENCIA, D.BDQUOTA, "
       "D.BDCODEMP, D.BDCHAVEDARF, P.BDORDEM";
  return w.Texto();
}

std::vector<TExportacaoDctfMGR::TLinhaDarf> TExportacaoDctfMGR::LeLinhas() {
  TConexaoBanco& c = TConexaoBanco::Atual();
  std::vector<TLinhaDarf> wLinhas;
  std::set<int> wComDebito;
  for (const auto& r : c.ConsultaSQL(GetSQLExportacao())) {
    TLinhaDarf l;
    l.Matriz = static_cast<int>(r[0].AsInt64Def());
    l.CodEmp = static_cast<int>(r[1].AsInt64Def());
    l.CNPJEmp = r[2].AsStringDef();
    l.MatrizFilial = static_cast<int>(r[3].AsInt64Def());
    l.ComMovimento = true;
    l.CodRec = InteiroDctf(r[4].AsStringDef());
    l.TipoImposto = Trim(r[5].AsStringDef());
    l.Variacao = VariacaoDctf(r[6].AsStringDef());
    l.PerApuracao = r[7].IsNull() ? -1 : static_cast<int>(r[7].AsInt64());
    l.CodImp = r[8].AsStringDef();
    l.DescImp = r[9].AsStringDef();
    l.CodPeriodo = static_cast<int>(r[10].AsInt64Def());
    l.Referencia = static_cast<int>(r[11].AsInt64Def());
    l.Quota = static_cast<int>(r[12].AsInt64Def());
    l.Periodo = DataDctf(r[13]);
    l.DataVcto = DataDctf(r[14]);
    l.NumRefDoc = r[15].AsStringDef();
    l.ChaveDARF = static_cast<int>(r[16].AsInt64Def());
    l.CNPJDARF = r[17].AsStringDef();
    l.CodEmpSCP = static_cast<int>(r[18].AsInt64Def());
    l.CNPJEmpSCP = r[19].AsStringDef();
    l.Valor = ValorDctf(r[20]);
    l.Multa = ValorDctf(r[21]);
    l.Juros = ValorDctf(r[22]);
    l.VlrImpOriginal = ValorDctf(r[23]);
    l.VlrRetencao = ValorDctf(r[24]);
    l.VlrAcumulo = ValorDctf(r[25]);
    l.DataPgto = DataDctf(r[26]);
    l.ValorPgto = ValorDctf(r[27]);
    l.NumProcComp = r[28].AsStringDef();
    l.Compensacao = UpperCase(Trim(r[29].AsStringDef())) == "TRUE";
    l.CodExpForm = r[30].AsStringDef();
    l.EmiteSicalc = UpperCase(Trim(r[31].AsStringDef())) != "FALSE";
    wComDebito.insert(l.CodEmp);
    wLinhas.push_back(std::move(l));
  }
  // The selected companies without debts, under their matrix when it is selected too.
  TTextoSQL e("select coalesce(E.BDCODMATRIZ, E.BDCODEMP), E.BDCODEMP, E.BDCNPJEMP, coalesce(E.BDCODMATRIZ, 0) from "
              "TEMPRESAS E where ");
  e << SelecaoDctf(FCodEmp, "E.BDCODEMP") << " and (" << SelecaoDctf(FCodEmp, "E.BDCODMATRIZ")
    << " or E.BDCODMATRIZ is null or E.BDCODMATRIZ = E.BDCODEMP or E.BDCODMATRIZ = 0)";
  for (const auto& r : c.ConsultaSQL(e.Texto())) {
    TLinhaDarf l;
    l.Matriz = static_cast<int>(r[0].AsInt64Def());
    if (l.Matriz == 0) l.Matriz = static_cast<int>(r[1].AsInt64Def());
    l.CodEmp = static_cast<int>(r[1].AsInt64Def());
    if (wComDebito.count(l.CodEmp)) continue;
    l.CNPJEmp = r[2].AsStringDef();
    l.MatrizFilial = static_cast<int>(r[3].AsInt64Def());
    l.Referencia = FPeriodo;
    wLinhas.push_back(std::move(l));
  }
  std::stable_sort(wLinhas.begin(), wLinhas.end(),
                   [](const TLinhaDarf& a, const TLinhaDarf& b) { return a.Matriz < b.Matriz; });
  // The DCTFWeb settings of the companies met.
  TTextoSQL d("select E.BDCODEMP, E.BDOPCAOESOCIAL, E.BDREFINIDCTFWEB from TEMPRESAS E where ");
  d << SelecaoDctf(FCodEmp, "E.BDCODEMP") << " or " << SelecaoDctf(FCodEmp, "E.BDCODMATRIZ");
  FDctfWeb.clear();
  for (const auto& r : c.ConsultaSQL(d.Texto()))
    FDctfWeb[static_cast<int>(r[0].AsInt64Def())] = {static_cast<int>(r[1].AsInt64Def()),
                                                     static_cast<int>(r[2].AsInt64Def())};
  return wLinhas;
}

void TExportacaoDctfMGR::CarregaMatrizes(const std::set<int>& prMatrizes) {
  TConexaoBanco& c = TConexaoBanco::Atual();
  FCadastros.clear();
  FSocios.clear();
  FTiposDacon.clear();
  // The federal parameters in force at the reference.
  SetCompentencia(FPeriodo);
  TTextoSQL q("select E.BDNOMEMP, E.BDCNPJEMP, U.BDSIGLAUF, E.BDLOGREMP, E.BDENDEMP, E.BDNUMEMP, E.BDCOMPLEMP, "
              "E.BDBAIEMP, CI.BDNOMCID, E.BDCEPEMP, E.BDDDDEMP, E.BDFONEEMP, E.BDDDDFAXEMP, E.BDFAXEMP, E.BDEMAILEMP, "
              "K.BDNOMECONT, K.BDCPFCONT, K.BDCRCCONT, UK.BDSIGLAUF, K.BDDDDCONT, K.BDFONECONT, K.BDDDDFAXCONT, "
              "K.BDFAXCONT, K.BDEMAILCONT, E.BDCODENQFED, E.BDCODEMP, G.BDCODCONFBLOCOP, G.BDCODCONFCPRBREINF, (select "
              "first 1 P.BDINCTRIB from VW_INT_SPEDPISCOFINS_REF P where P.BDCODEMP = E.BDCODEMP) from "
              "TEMPRESAS E left join TCIDADE CI on (CI.BDCODCID = E.BDCODCID) left join TUF U on (U.BDCODUF = "
              "coalesce(E.BDCODUF, CI.BDCODUF)) left join TCONTADOR_PADRAO K on (K.BDCODCONT = E.BDCODCONTYK) left join "
              "TCIDADE CK on (CK.BDCODCID = K.BDCODCID) left join TUF UK on (UK.BDCODUF = CK.BDCODUF) left join "
              "VW_OKA_BASE_TEMPPARGER G on (G.BDCODEMP = E.BDCODEMP) where ");
  q << ListaDctf("E.BDCODEMP", prMatrizes);
  for (auto& r : c.ConsultaSQL(q.Texto())) FCadastros[static_cast<int>(r[25].AsInt64Def())] = std::move(r);
  TTextoSQL s("select S.BDNOMSOC, S.BDCGCCEISOC, S.BDDDDSOC, S.BDTELRESSOC, S.BDDDDFAXSOC, S.BDFAXSOC, S.BDEMAILSOC, "
              "S.BDCODEMP from VW_EMPRESAS_TSOC_REF S where upper(S.BDRESPONSAVELSOC) = 'TRUE' and ");
  s << ListaDctf("S.BDCODEMP", prMatrizes) << " order by S.BDCODEMP, S.BDCODSOC";
  // The first responsible partner of each matrix.
  for (auto& r : c.ConsultaSQL(s.Texto())) FSocios.try_emplace(static_cast<int>(r[7].AsInt64Def()), std::move(r));
  TTextoSQL d("select D.BDCODEMP, C.BDTIPOCONFDACON from OKA_INT_TDACON D join OKA_BASE_TCONFDACON C on "
              "(C.BDCODCONFDACON = D.BDCODCONFDACON) where D.BDREFERENCIA <= ");
  d << FPeriodo << " and " << ListaDctf("D.BDCODEMP", prMatrizes) << " order by D.BDCODEMP, D.BDREFERENCIA desc";
  for (const auto& r : c.ConsultaSQL(d.Texto()))
    if (!r[1].IsNull()) FTiposDacon.try_emplace(static_cast<int>(r[0].AsInt64Def()), static_cast<int>(r[1].AsInt64()));
}

void TExportacaoDctfMGR::ValidaSociosResponsaveis() {
  TTextoSQL w("select S.BDCODEMP from VW_EMPRESAS_TSOC_REF S where upper(S.BDRESPONSAVELSOC) = 'TRUE' and ");
  w << SelecaoDctf(FCodEmp, "S.BDCODEMP") << " group by S.BDCODEMP having count(*) > 1";
  for (const auto& r : TConexaoBanco::Atual().ConsultaSQL(w.Texto())) {
    const int wCod = static_cast<int>(r[0].AsInt64Def());
    if (FInconsistencias)
      FInconsistencias->Add_Erro("Empresa: " + IntToStr(wCod) + ". Mais de um sócio responsavel cadastrado.");
    FListaInconsistencias.insert(wCod);
  }
}

bool TExportacaoDctfMGR::IsImpEmitidoDCTDWEB(const TLinhaDarf& l) const {
  if (l.CodRec != 2985 && l.CodRec != 2991) return false;
  auto it = FDctfWeb.find(l.CodEmp);
  if (it == FDctfWeb.end()) return false;
  const auto [wOpcao, wRefIni] = it->second;
  return wOpcao != 2 && wRefIni > 0 && FPeriodo >= wRefIni;
}

std::string TExportacaoDctfMGR::RegimePisCofins(int prCodEmp, const TDadosDCTFExp& prParametros) {
  if (prParametros.GetCODLUCRO() == "2") return "0";
  const auto it = FTiposDacon.find(prCodEmp);
  if (it == FTiposDacon.end()) return "0";
  switch (it->second) {
    case 0: return "2";
    case 1: return "1";
    case 2: return "3";
    default: return "0";
  }
}

// ---- values of the assessments: block M of a rectifying declaration, IRPJ/CSLL worksheet

namespace uExportacaoDctfDBMGR_ {

// The block M quadro (PIS 15, COFINS 33) and field (non-cumulative 8, cumulative 12) of a PIS/COFINS
// revenue code; {0, 0} for any other code.
std::pair<int, int> CampoBlocoMDctf(int prCodRec) {
  switch (prCodRec) {
    case 6912: return {15, 8};
    case 8109: return {15, 12};
    case 5856: return {33, 8};
    case 2172: return {33, 12};
    default: return {0, 0};
  }
}

}  // namespace uExportacaoDctfDBMGR_

void TExportacaoDctfMGR::BlocoMRetificadora(int prMatriz, const TDadosDCTFExp& prParametros) {
  FBlocoM.clear();
  FValorAPagar = false;
  if (prParametros.TPDECLARACAO == 0) return;  // a first declaration never takes them
  TConexaoBanco& c = TConexaoBanco::Atual();
  // The PIS/COFINS codes of the matrix's and branches' guides of the declaration.
  TTextoSQL g("select distinct I.BDCODRECVAR from TDARFPADRAO D join TEMPRESAS E on (E.BDCODEMP = D.BDCODEMP) join "
              "TIMPOSTO I on (I.BDCODIMP = D.BDCODIMP) where coalesce(E.BDCODMATRIZ, E.BDCODEMP) = ");
  g << prMatriz << " and (" << SelecaoDctf(FCodEmp, "D.BDCODEMP") << " or " << SelecaoDctf(FCodEmp, "E.BDCODMATRIZ")
    << ") and coalesce(D.BDTOTAL, 0) > 0 and ";
  JanelaDctf(g, FPeriodo);
  std::set<int> wQuadros, wCampos;
  for (const auto& r : c.ConsultaSQL(g.Texto())) {
    const auto [q, f] = CampoBlocoMDctf(static_cast<int>(r[0].AsInt64Def()));
    if (q == 0) continue;
    wQuadros.insert(q);
    wCampos.insert(f);
  }
  if (wQuadros.empty()) return;
  auto Le = [&](int prRetificadora) {
    TTextoSQL b("select BDCODQUADRO, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOMGERREG where BDCODEMP = ");
    b << prMatriz << " and BDREFERENCIA = " << FPeriodo << " and BDRETIFICADORA = " << prRetificadora << " and "
      << ListaDctf("BDCODQUADRO", wQuadros) << " and " << ListaDctf("BDNUMCAMPO", wCampos)
      << " order by BDCODQUADRO, BDNUMCAMPO";
    std::map<std::pair<int, int>, Currency> w;
    for (const auto& r : c.ConsultaSQL(b.Texto()))
      w[{static_cast<int>(r[0].AsInt64Def()), static_cast<int>(r[1].AsInt64Def())}] = ValorDctf(r[2]);
    return w;
  };
  FBlocoM = Le(1);
  if (FBlocoM.empty()) return;
  FComBlocoM = true;
  // What the rectifying assessment raises above the first one is paid: the payments carry it.
  for (const auto& [k, v] : Le(0)) {
    const auto it = FBlocoM.find(k);
    if (it != FBlocoM.end() && v < it->second) {
      FValorAPagar = true;
      break;
    }
  }
}

const Currency* TExportacaoDctfMGR::ValorBlocoM(int prCodRec) const {
  const auto k = CampoBlocoMDctf(prCodRec);
  if (k.first == 0) return nullptr;
  const auto it = FBlocoM.find(k);
  return it == FBlocoM.end() ? nullptr : &it->second;
}

int TExportacaoDctfMGR::GetCampoDCTF(int prCodConfIRLP, bool prIRPJ) {
  const auto k = std::make_pair(prCodConfIRLP, prIRPJ);
  const auto it = FCamposDCTF.find(k);
  if (it != FCamposDCTF.end()) return it->second;
  TTextoSQL q("select BDNUMCAMPODCTFIR, BDNUMCAMPODCTFCSLL from OKA_BASE_TCONFIRLP where BDCODCONFIRLP = ");
  q << prCodConfIRLP;
  const auto r = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
  const int w = r.empty() ? 0 : static_cast<int>(r[0][prIRPJ ? 0 : 1].AsInt64Def());
  FCamposDCTF[k] = w;
  return w;
}

Currency TExportacaoDctfMGR::GetValorCampoApuracao(int prCodEmp, int prReferencia, int prCampo,
                                                   const std::string& prGrupo) {
  TTextoSQL q("select BDVALOR from OKA_EMP_TIRLPGERREG where BDCODEMP = ");
  q << prCodEmp << " and BDREFERENCIA = " << prReferencia << " and BDNUMCAMPO = " << prCampo
    << " and BDCODQIRLP = " << (prGrupo == "01" ? 2 : 3);
  const auto r = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
  return r.empty() || r[0][0].IsNull() ? Currency() : r[0][0].AsCurrency();
}

int TExportacaoDctfMGR::ConfiguracaoIRLP(int prCodEmp) {
  const auto it = FConfIRLP.find(prCodEmp);
  if (it != FConfIRLP.end()) return it->second;
  TTextoSQL q("select BDCODCONFIRLP from VW_OKA_BASE_TEMPPARGER where BDCODEMP = ");
  q << prCodEmp;
  const auto r = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
  const int w = r.empty() ? 0 : static_cast<int>(r[0][0].AsInt64Def());
  FConfIRLP[prCodEmp] = w;
  return w;
}

// ---- debts (R10, R11, R12)

void TExportacaoDctfMGR::DebitosDaLinha(const TLinhaDarf& l, std::vector<TDebito>& prDebitos) {
  if (dctf::IsCodigoForaAposAbril2023(l.CodRec) && FPeriodo > 202304) return;
  if (l.VlrImpOriginal - l.VlrRetencao <= Currency()) return;
  const bool wNaoCentralizado = dctf::GetImpostoNaoCentralizado(l.CodRec, l.TipoImposto);
  const std::string wCodigo4 = dctf::CodigoReceita4(std::to_string(l.CodRec));
  const int wVariacao = InteiroDctf(l.Variacao);
  const bool wSCP = dctf::IsCodigoSCP(l.CodRec, wVariacao) || l.CodEmpSCP >= 1;
  const bool wGrupo10 = l.TipoImposto == "10";
  const bool wIncorporadora = dctf::IsCodigoIncorporadora(l.CodRec, wVariacao);
  const int wReferencia = ReferenciaTADctf(l, FPeriodo);
  const std::string wPeriodoTA = PeriodoTADctf(l, FPeriodo);
  const std::string wQuota = l.CodPeriodo == 9 && l.Quota > 0 ? "1" : "0";
  const std::string wCodigoLinha = wCodigo4 + l.Variacao;
  const std::string wChaveDARF = IntToStr(l.CodEmp) + "." + IntToStr(l.ChaveDARF);

  // The shared fields of R10 to R12 for this row, with its code and incorporated CNPJ.
  auto Chave = [&](const std::string& prCodigo, bool prComIncorporacao) {
    dctf::TChaveDebito c;
    c.GrupoTributo = l.TipoImposto;
    c.CodigoReceita = prCodigo;
    c.Periodicidade = dctf::GetPeriodicidade(l.PerApuracao);
    c.AnoPeriodo = IntToStr(FPeriodo / 100);
    c.MesPeriodo = dctf::GetPeriodoApuracao(l.CodPeriodo, FPeriodo, 0);
    c.DiaPeriodo = dctf::GetPeriodicidade2(l.PerApuracao, IntToStr(l.Referencia));
    c.OrdemEstabelecimento = wNaoCentralizado ? CnpjDctf14(l.CNPJEmp).substr(8) : std::string("000000");
    c.CNPJIncorporacao = prComIncorporacao ? CnpjDctf14(l.CNPJDARF) : std::string(14, '0');
    return c;
  };

  // The debt of the row: an earlier one of the same company (the matrix's for a centralised tax),
  // code, period and quota, unless the row is an SCP's.
  int wIndice = -1;
  for (size_t i = 0; i < prDebitos.size() && l.CodEmpSCP < 1; ++i) {
    const TDebito& d = prDebitos[i];
    if (wNaoCentralizado ? d.Empresa != l.CodEmp : d.EmpresaMatriz != l.Matriz) continue;
    if (d.Referencia != wReferencia || d.CodigoReceita != wCodigoLinha || d.GrupoTributo != l.TipoImposto) continue;
    const bool wPeriodo = d.CodigoPeriodo == IntToStr(l.CodPeriodo) ||
                          (d.CodigoPeriodo == "8" && (l.CodPeriodo == 8 || l.CodPeriodo == 9 || l.CodPeriodo == 10));
    if (!wPeriodo || d.CodigoPeriodoTA != wPeriodoTA || d.Quota != wQuota) continue;
    if (wGrupo10 && d.Chave.CNPJIncorporacao != CnpjDctf14(l.CNPJDARF)) continue;
    wIndice = static_cast<int>(i);
    break;
  }
  // A quarterly IRPJ or CSLL whose worksheet names the declaration's field is declared by the
  // worksheet's value, not by the sum of its guides.
  const bool wPlanilha = (l.TipoImposto == "01" || l.TipoImposto == "05") && l.PerApuracao == 8 &&
                         dctf::GetPeriodicidade(l.PerApuracao) == "T";
  // The worksheet of the debt's company: the matrix's for a centralised tax.
  const int wEmpresaDebito = wNaoCentralizado ? l.CodEmp : l.Matriz;
  const int wCampoPlanilha = wPlanilha ? GetCampoDCTF(ConfiguracaoIRLP(wEmpresaDebito), l.TipoImposto == "01") : 0;
  const Currency* wBlocoM = ValorBlocoM(l.CodRec);
  if (wIndice >= 0) {
    // A guide is summed once, whatever its payments; the worksheet's or the block M value is the
    // whole debt.
    if (wCampoPlanilha <= 0 && FListaChavesDARF.insert(wChaveDARF).second && !wBlocoM)
      prDebitos[wIndice].ValorDebito += l.Valor;
  } else {
    FListaChavesDARF.insert(wChaveDARF);
    TDebito d;
    d.EmpresaMatriz = l.Matriz;
    d.Empresa = wNaoCentralizado ? l.CodEmp : l.Matriz;
    d.Referencia = wReferencia;
    d.CodigoPeriodo = IntToStr(l.CodPeriodo);
    d.CodigoPeriodoTA = wPeriodoTA;
    d.GrupoTributo = l.TipoImposto;
    d.Quota = wQuota;
    d.Chave = Chave(wSCP && l.CodRec != 4095 ? wCodigo4 + "08" : wCodigoLinha, wGrupo10 && !wIncorporadora);
    // The code as written: a row of the same code without the SCP variation is another debt.
    d.CodigoReceita = d.Chave.CodigoReceita;
    d.ValorDebito = wCampoPlanilha > 0
                        ? GetValorCampoApuracao(wEmpresaDebito, l.Referencia, wCampoPlanilha, l.TipoImposto) - l.VlrRetencao
                        : l.Valor;
    if (wBlocoM) d.ValorDebito = *wBlocoM;
    d.DebitoSCPINC = wSCP ? "1" : wGrupo10 && !wIncorporadora ? "2" : "0";
    if (wSCP) d.CNPJSCP = l.CNPJEmpSCP;
    prDebitos.push_back(std::move(d));
    wIndice = static_cast<int>(prDebitos.size()) - 1;
  }
  TDebito& d = prDebitos[wIndice];
  if (l.CodPeriodo != 9 && l.Valor > Currency() && !l.DataPgto.IsEmpty()) {
    const bool wIncorporado = wGrupo10 && !(l.CodRec == 1068 && (wVariacao == 2 || wVariacao == 6));
    if (l.Compensacao) {
      d.R12.push_back({Chave(wCodigoLinha, wIncorporado), l.ValorPgto, l.CodExpForm, l.NumProcComp});
    } else {
      dctf::TPagamentoDctf p;
      p.PeriodoApuracao = l.Periodo;
      p.CNPJDARF = wGrupo10 ? CnpjDctf14(l.CNPJDARF) : CnpjDctf14(l.CNPJEmp);
      p.CodigoReceitaDARF = wCodigo4;
      p.DataVencimento = l.DataVcto;
      p.NumReferencia = Trim(l.NumRefDoc);
      p.Principal = wBlocoM && FValorAPagar ? *wBlocoM : l.ValorPgto;
      p.Multa = l.Multa;
      p.Juros = l.Juros;
      p.PagoDebito = wBlocoM ? *wBlocoM : l.ValorPgto;
      d.R11.push_back({Chave(l.CodEmpSCP > 0 && l.CodRec != 4095 ? wCodigo4 + "08" : wCodigoLinha, wIncorporado), p});
      ++FQtdPgto;
    }
  }
  if (l.ChaveDARF != 0) ++FQtdTotal;
}

// ---- quotas (R20, R30, R31)

void TExportacaoDctfMGR::Quotas(int prMatriz, std::vector<std::string>& prLinhas, const TDadosDCTFExp& prParametros,
                                const std::string& prCNPJMatriz) {
  if ((FPeriodo % 100) % 3 != 0) return;
  TTextoSQL w(
      "select D.BDCODEMP, D.BDQUOTA, X.BDQTDQUOTAS, X.BDVALORTRIMESTRE, E.BDCNPJEMP, R.BDCODRECOF, D.BDCODPERIODO, "
      "D.BDNUMREFDOC, D.BDPERIODO, T.BDEXP, I.BDVARIACAO, I.BDPERAPURACAO, D.BDDATAVCTO, coalesce(P.BDVALORPGTO, "
      "D.BDVALOR), D.BDMULTA, D.BDJUROS, D.BDVLRRETENCAO, P.BDDATAPGTO, coalesce(D.BDCODEMPSCP, 0) from (select "
      "D.BDCODEMP, D.BDCODIMP, D.BDREFERENCIA, coalesce(D.BDCODEMPSCP, 0) SCP, max(D.BDQUOTA) BDQTDQUOTAS, "
      "sum(D.BDVALOR) BDVALORTRIMESTRE from TDARFPADRAO D join TEMPRESAS E on (E.BDCODEMP = D.BDCODEMP) where "
      "coalesce(E.BDCODMATRIZ, E.BDCODEMP) = ");
  w << prMatriz << " and (" << SelecaoDctf(FCodEmp, "D.BDCODEMP") << " or " << SelecaoDctf(FCodEmp, "E.BDCODMATRIZ")
    << ") and D.BDREFERENCIA between " << dctf::DecRef(FPeriodo, 5) << " and " << dctf::DecRef(FPeriodo, 3)
    << " and D.BDCODPERIODO = 9 group by 1, 2, 3, 4) X join TDARFPADRAO D on (D.BDCODEMP = X.BDCODEMP and "
       "D.BDCODIMP = X.BDCODIMP and D.BDREFERENCIA = X.BDREFERENCIA and coalesce(D.BDCODEMPSCP, 0) = X.SCP and "
       "D.BDCODPERIODO = 9) join TEMPRESAS E on (E.BDCODEMP = D.BDCODEMP) left join TIMPOSTO I on (I.BDCODIMP = "
       "D.BDCODIMP) left join TCODREC R on (R.BDCODREC = D.BDCODREC) left join TTIPOIMPOSTO T on (T.BDCODTIPIMP = "
       "R.BDTIPOIMPOSTO) left join TDARFGERPGTO P on (P.BDCODEMP = D.BDCODEMP and P.BDCHAVEDARF = D.BDCHAVEDARF) "
       "order by D.BDCODEMP, X.SCP, D.BDCODPERIODO, R.BDCODRECOF, T.BDEXP, D.BDDATAVCTO, P.BDDATAPGTO, D.BDQUOTA";
  dctf::TDeclaracaoDctf wDecl;
  wDecl.CNPJMatriz = prCNPJMatriz;
  wDecl.Periodo = FPeriodo;
  wDecl.Situacao = prParametros.SITUACAO;
  wDecl.DataEvento = prParametros.DTEVENTO;
  std::set<std::string> wEscritas;
  for (const auto& r : TConexaoBanco::Atual().ConsultaSQL(w.Texto())) {
    const int wSCP = static_cast<int>(r[18].AsInt64Def());
    const int wCodRec = InteiroDctf(r[5].AsStringDef());
    const std::string wGrupo = Trim(r[9].AsStringDef());
    dctf::TChaveDebito c;
    c.GrupoTributo = wGrupo;
    c.CodigoReceita = dctf::CodigoReceita4(std::to_string(wCodRec)) +
                      (wSCP > 0 && wCodRec != 4095 ? std::string("08") : VariacaoDctf(r[10].AsStringDef()));
    c.Periodicidade = dctf::GetPeriodicidade(r[11].IsNull() ? -1 : static_cast<int>(r[11].AsInt64()));
    c.AnoPeriodo = IntToStr(dctf::DecRef(FPeriodo, 3) / 100);
    c.MesPeriodo = dctf::GetPeriodoApuracao(static_cast<int>(r[6].AsInt64Def()), FPeriodo, 3);
    const std::string wR20 = dctf::R20(wDecl, c, ValorDctf(r[3]), static_cast<int>(r[2].AsInt64Def()),
                                       wSCP >= 1 ? "1" : wGrupo == "10" ? "2" : "0");
    if (wEscritas.insert(wR20 + IntToStr(wSCP)).second) prLinhas.push_back(wR20);
    const std::string wR30 = dctf::R30(wDecl, c, static_cast<int>(r[1].AsInt64Def()));
    if (wEscritas.insert(wR30).second || wSCP > 0) {
      FTemR30 = true;
      if (std::find(FListEmpresasR30.begin(), FListEmpresasR30.end(), prMatriz) == FListEmpresasR30.end())
        FListEmpresasR30.push_back(prMatriz);
      if (FDCTF202503) ++FQtdPgto;
      prLinhas.push_back(wR30);
    }
    const TDateTime wPgto = DataDctf(r[17]);
    if (!wPgto.IsEmpty()) {
      dctf::TPagamentoDctf p;
      p.PeriodoApuracao = DataDctf(r[8]);
      p.CNPJDARF = CnpjDctf14(r[4].AsStringDef());
      p.CodigoReceitaDARF = dctf::CodigoReceita4(std::to_string(wCodRec));
      p.DataVencimento = DataDctf(r[12]);
      p.NumReferencia = Trim(r[7].AsStringDef());
      p.Multa = ValorDctf(r[14]);
      p.Juros = ValorDctf(r[15]);
      p.Principal = ValorDctf(r[13]) - p.Multa - p.Juros;
      p.PagoDebito = p.Principal - ValorDctf(r[16]);
      prLinhas.push_back(dctf::R31(wR30, p));
    }
  }
}

// ---- the hand-off to the federal web declaration (MIT)

bool TExportacaoDctfMGR::ImpostoValidoMIT(const std::string& prNome, int Q, int T) {
  if (prNome == "IRPJ") return Q != 11;
  if (prNome == "CSLL") return Q != 11 && T != 7;
  if (prNome == "IRRF") return Q != 9 && Q != 11 && T != 7;
  if (prNome == "IPI") return !(Q >= 2 && Q <= 6) && T != 7;
  if (prNome == "RETPAGAMENTOUNIFICADO") return (Q == 1 || Q == 7 || Q == 10 || Q == 12) && T != 7;
  return prNome == "IOF" || prNome == "PISPASEP" || prNome == "COFINS" || prNome == "CPSS" ||
         prNome == "CONTRIBUICOESDIVERSAS";
}

std::string TExportacaoDctfMGR::DadosMIT(int prMatriz, const std::vector<TDebito>& prDebitos,
                                         const TDadosDCTFExp& prParametros) {
  static const std::vector<Variant> cNenhum;
  const auto wCad = FCadastros.find(prMatriz);
  const std::vector<Variant>& e = wCad == FCadastros.end() ? cNenhum : wCad->second;
  auto Campo = [&e](size_t i) { return i < e.size() ? Trim(e[i].AsStringDef()) : std::string(); };
  const int Q = prParametros.CODQUAL;
  const int T = prParametros.CODLUCRO;
  nlohmann::ordered_json j;
  j["periodoApuracao"] = IntToStr(FPeriodo);
  j["qualificacaoPj"] = Q;
  j["tributacaoLucro"] = T;
  j["variacoesMonetarias"] = prParametros.CRIVARMCAM;
  // The PIS/COFINS incidence of the EFD Contribuições parameters in force, plus one; 4 without them.
  j["regimePisCofins"] = e.size() > 28 && !e[28].IsNull() ? IntToStr(static_cast<int>(e[28].AsInt64Def()) + 1) : "4";
  j["cpfResponsavel"] = TString_KVT::GetRetornaSoNumeros(Campo(16));
  j["emailResponsavel"] = Campo(23);
  j["ddd"] = Campo(19);
  j["numTelefone"] = Campo(20);
  j["ufRegistro"] = Campo(18);
  j["numRegistro"] = Campo(17);
  j["balancoLucroReal"] = prParametros.LEVBALANCO;
  j["semMovimento"] = true;
  j["listaEventosEspeciais"] = nlohmann::ordered_json::array();
  int wDiaEvento = 0;
  if (prParametros.SITUACAO > 0 && !prParametros.DTEVENTO.IsEmpty()) {
    int a = 0, m = 0;
    DecodeDate(prParametros.DTEVENTO, a, m, wDiaEvento);
    j["listaEventosEspeciais"].push_back({{"diaEvento", wDiaEvento}, {"tipoEvento", prParametros.SITUACAO}});
  }
  const int wEvento = prParametros.SITUACAO > 0 && !prParametros.DTEVENTO.IsEmpty()
                          ? StrToInt(FormatDateTime("yyyymmdd", prParametros.DTEVENTO))
                          : 0;
  j["listaDebitos"] = nlohmann::ordered_json::array();
  bool wAvisou = false;
  int wListados = 0;
  for (const TDebito& d : prDebitos) {
    int wGrupo = 0;
    TryStrToInt(d.GrupoTributo, wGrupo);
    const std::string wNome = UpperCase(dctf::GetNomeImposto(wGrupo));
    if (!ImpostoValidoMIT(wNome, Q, T)) continue;
    const std::string wCodigo = d.CodigoReceita.substr(0, 4);
    const std::string wVariacao = d.CodigoReceita.size() >= 6 ? d.CodigoReceita.substr(4, 2) : std::string();
    static const std::set<std::string> cNoMIT = {"2390", "2430", "2456", "6758", "6773", "7756", "7837"};
    if (cNoMIT.count(wCodigo) || ((wNome == "IRPJ" || wNome == "CSLL") && wVariacao == "10")) {
      if (!wAvisou && FInconsistencias)
        FInconsistencias->Add_Atencao(
            "Há Impostos com código de receita (2390, 2430, 2456, 7756, 6758, 6773, 7837) ou com de código de variação "
            "\"10\" para IRPJ e CSLL emitidos nessa empresa. Atualmente esses impostos devem ser preenchidos diretamente "
            "no MIT");
      wAvisou = true;
      continue;
    }
    if (d.ValorDebito < Currency(10)) continue;
    // Whether the debt's period comes after the special event.
    int wDataPeriodo = 0;
    if (d.CodigoPeriodoTA.size() == 10)
      TryStrToInt(d.CodigoPeriodoTA.substr(6, 4) + d.CodigoPeriodoTA.substr(3, 2) + d.CodigoPeriodoTA.substr(0, 2),
                  wDataPeriodo);
    int wDia = 0, wPeriodo = 0;
    TryStrToInt(d.Chave.DiaPeriodo, wDia);
    TryStrToInt(d.CodigoPeriodo, wPeriodo);
    j["listaDebitos"].push_back({{"nomeImposto", dctf::GetNomeImposto(wGrupo)},
                                 {"aposEvento", wEvento > 0 && wEvento < wDataPeriodo ? 1 : 0},
                                 {"codigoDebito", d.CodigoReceita},
                                 {"paDebito", wDia},
                                 {"anoPostergado", d.Chave.AnoPeriodo},
                                 {"anoDebito", d.Chave.AnoPeriodo},
                                 {"trimPostergado", d.Chave.MesPeriodo},
                                 {"cnpjEstabelecimento", d.Chave.OrdemEstabelecimento},
                                 {"cnpjIncorporacao", d.Chave.CNPJIncorporacao},
                                 {"cnpjScp", TString_KVT::GetRetornaSoNumeros(d.CNPJSCP)},
                                 {"valorDebito", d.ValorDebito.ToFixed(2, '.')},
                                 {"periodicidade", dctf::GetTipoPeriodo(wPeriodo)},
                                 {"debitoSCPINC", d.DebitoSCPINC}});
    j["semMovimento"] = false;
    ++wListados;
  }
  j["qtdImpostosExportados"] = wListados;
  FQtdMIT += wListados;
  return j.dump(2);
}

// ---- another program's files

void TExportacaoDctfMGR::ImportaNotasArquivosRFB(const std::string& prCNPJMatriz, std::vector<std::string>& prDebitos,
                                                 std::vector<std::string>& prQuotas) {
  namespace fs = std::filesystem;
  std::error_code e;
  if (!fs::is_directory(FArquivosRFBExternos, e)) {
    if (!FPastaExternaAvisada && FInconsistencias)
      FInconsistencias->Add_Informativo("O caminho \"" + FArquivosRFBExternos +
                                        "\" não existe [notas de outro sistema: nada foi mesclado]");
    FPastaExternaAvisada = true;
    return;
  }
  std::vector<fs::path> wArquivos;
  for (const auto& a : fs::directory_iterator(FArquivosRFBExternos, e)) {
    std::string x = a.path().extension().string();
    for (char& c : x) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (a.is_regular_file(e) && x == ".RFB") wArquivos.push_back(a.path());
  }
  std::sort(wArquivos.begin(), wArquivos.end());
  const bool wTrimestre = (FPeriodo % 100) % 3 == 0;
  auto Digitos = [](const std::string& l, size_t p, size_t n) {
    if (l.size() < p - 1 + n) return false;
    for (size_t i = p - 1; i < p - 1 + n; ++i)
      if (l[i] < '0' || l[i] > '9') return false;
    return true;
  };
  for (const fs::path& a : wArquivos) {
    std::ifstream f(a, std::ios::binary);
    std::vector<std::string> wLinhas;
    for (std::string l; std::getline(f, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      wLinhas.push_back(l);
    }
    // Only a DCTF of the same matrix and reference.
    if (wLinhas.empty() || wLinhas[0].compare(0, 4, "DCTF") != 0 || wLinhas[0].size() < 120 ||
        wLinhas[0].substr(21, 14) != prCNPJMatriz || wLinhas[0].substr(114, 6) != IntToStr(FPeriodo))
      continue;
    bool wComR10 = false;
    for (size_t i = 1; i < wLinhas.size(); ++i) {
      const std::string& l = wLinhas[i];
      const std::string r = l.substr(0, 3);
      size_t wLargura = 0;
      std::vector<std::pair<size_t, size_t>> wNumeros;
      if (r == "R10") wLargura = 98, wNumeros = {{4, 14}, {42, 4}, {71, 14}};
      else if (r == "R11") wLargura = 187, wNumeros = {{4, 14}, {42, 4}, {71, 8}, {97, 8}, {122, 14}, {136, 14}, {150, 14}, {164, 14}};
      else if (r == "R20") wLargura = 98, wNumeros = {{4, 14}, {35, 4}, {39, 2}, {71, 14}, {87, 1}};
      else if (r == "R30") wLargura = 80, wNumeros = {{4, 14}, {35, 4}, {39, 2}, {70, 1}};
      else if (r == "R31") wLargura = 187, wNumeros = {{4, 14}, {35, 4}, {39, 2}, {70, 1}, {97, 8}, {122, 14}, {136, 14}, {150, 14}};
      else continue;  // the identification records and the trailer are the file's own
      std::string wMotivo;
      if (l.size() != wLargura) wMotivo = r + " com " + IntToStr(static_cast<int>(l.size())) + " caracteres, o leiaute tem " +
                                          IntToStr(static_cast<int>(wLargura));
      for (const auto& [p, n] : wNumeros)
        if (wMotivo.empty() && !Digitos(l, p, n)) wMotivo = "campo numérico sem dígitos na posição " + IntToStr(static_cast<int>(p));
      if (wMotivo.empty() && l.substr(3, 14) != prCNPJMatriz) wMotivo = "CNPJ de outra matriz";
      if (wMotivo.empty() && (r == "R10" || r == "R11") && l.substr(41, 4) != IntToStr(FPeriodo / 100))
        wMotivo = "ano do período de outra declaração";
      if (wMotivo.empty() && r == "R11" && !wComR10) wMotivo = "pagamento sem o débito (R10) antes dele";
      if (!wMotivo.empty()) {
        if (r == "R10") wComR10 = false;  // its payments have no debt to follow
        if (FInconsistencias)
          FInconsistencias->Add_Atencao(a.filename().string() + ", linha " + IntToStr(static_cast<int>(i + 1)) + ": " + wMotivo +
                                        "; a linha não foi mesclada.");
        continue;
      }
      if (r == "R10") {
        wComR10 = true;
        prDebitos.push_back(l);
      } else if (r == "R11") {
        prDebitos.push_back(l);
      } else if (wTrimestre) {
        prQuotas.push_back(l);
      }
    }
  }
}

void TExportacaoDctfMGR::MesclaQuotas(std::vector<std::string>& prLinhas, size_t prIni,
                                      const std::vector<std::string>& prQuotas) {
  // CNPJ, revenue code and variation.
  auto Chave = [](const std::string& l) { return l.substr(3, 14) + l.substr(34, 6); };
  for (const std::string& q : prQuotas) {
    const std::string r = q.substr(0, 3);
    if (r == "R20") {
      bool wSomou = false;
      for (size_t i = prIni; i < prLinhas.size(); ++i) {
        std::string& l = prLinhas[i];
        if (l.compare(0, 3, "R20") != 0 || Chave(l) != Chave(q)) continue;
        const long long v = std::stoll(l.substr(70, 14)) + std::stoll(q.substr(70, 14));
        std::string t = std::to_string(v);
        if (t.size() < 14) t.insert(0, 14 - t.size(), '0');
        if (t.size() == 14) {
          l.replace(70, 14, t);
          wSomou = true;
        }
        break;
      }
      if (!wSomou) prLinhas.push_back(q);
      continue;
    }
    // The R30 of the quota (of the same keys), and where its R31 lines end.
    size_t wR30 = prLinhas.size();
    for (size_t i = prIni; i < prLinhas.size(); ++i)
      if (prLinhas[i].compare(0, 3, "R30") == 0 && Chave(prLinhas[i]) == Chave(q) && prLinhas[i][69] == q[69]) wR30 = i;
    if (r == "R30") {
      if (wR30 == prLinhas.size()) prLinhas.push_back(q);
      continue;
    }
    if (wR30 == prLinhas.size()) continue;  // an R31 of a quota no R30 declares
    size_t j = wR30 + 1;
    while (j < prLinhas.size() && prLinhas[j].compare(0, 3, "R31") == 0) ++j;
    prLinhas.insert(prLinhas.begin() + static_cast<std::ptrdiff_t>(j), q);
  }
}

// ---- the file of a matrix

std::vector<std::string> TExportacaoDctfMGR::ArquivoMatriz(const std::vector<TLinhaDarf>& prLinhas, size_t prIni,
                                                            size_t prFim, const TDadosDCTFExp& prParametros,
                                                            std::vector<TDebito>* prDebitos) {
  TConexaoBanco& c = TConexaoBanco::Atual();
  const int wMatriz = prLinhas[prIni].Matriz;
  // The matrix's registration, accountant and responsible partner.
  static const std::vector<Variant> cNenhum;
  const auto wCad = FCadastros.find(wMatriz);
  const std::vector<Variant>& wEmp0 = wCad == FCadastros.end() ? cNenhum : wCad->second;
  auto Campo = [&wEmp0](size_t i) { return i < wEmp0.size() ? wEmp0[i].AsStringDef() : std::string(); };
  const auto wSoc = FSocios.find(wMatriz);
  const std::vector<Variant>& wSocio0 = wSoc == FSocios.end() ? cNenhum : wSoc->second;
  auto Socio = [&wSocio0](size_t i) { return i < wSocio0.size() ? wSocio0[i].AsStringDef() : std::string(); };

  dctf::TDeclaracaoDctf d;
  d.CNPJMatriz = Campo(1);
  d.Periodo = FPeriodo;
  d.Situacao = prParametros.SITUACAO;
  d.DataEvento = prParametros.DTEVENTO;
  d.TpDeclaracao = prParametros.TPDECLARACAO;
  d.NumRecibo = prParametros.NUMRECIBO;

  dctf::TDadosR01 r1;
  r1.Modo202503 = FDCTF202503;
  r1.CodLucro = prParametros.GetCODLUCRO();
  r1.CodQual = prParametros.CODQUAL;
  r1.LevBalanco = prParametros.LEVBALANCO;
  r1.ComDebSCP = prParametros.COMDEBSCP;
  // A Simples Nacional optant by its federal classification (1 or 2).
  const int wEnqFed = wEmp0.size() > 24 ? static_cast<int>(wEmp0[24].AsInt64Def()) : 0;
  r1.OptanteSimples = wEnqFed == 1 || wEnqFed == 2;
  r1.PJInativa = prParametros.PJINATIVA;
  r1.Lei12973 = prParametros.Lei12_973_2014;
  // The CPRB option: none from 202110 on, nor up to 2015 but its December.
  const int wAno = FPeriodo / 100;
  const bool wSemCPRB = FPeriodo >= 202110 || wAno <= 2014 || (wAno == 2015 && FPeriodo % 100 != 12);
  // Otherwise an optant of the Simples, not an inactive company (nor qualification 9 or 10), or one
  // with a block P or a Reinf CPRB configuration.
  const bool wConfCPRB = (wEmp0.size() > 26 && wEmp0[26].AsInt64Def() > 0) || (wEmp0.size() > 27 && wEmp0[27].AsInt64Def() > 0);
  r1.OptanteCPRB = wSemCPRB ? "0"
                   : r1.OptanteSimples ? "1"
                   : (prParametros.PJINATIVA == 1 || prParametros.CODQUAL == 9 || prParametros.CODQUAL == 10) ? "0"
                   : wConfCPRB ? "1" : "0";
  const char* cCriterio[] = {"4", "1", "2", "3", "0", "5"};
  r1.CriterioVariacao = prParametros.CRIVARMCAM >= 0 && prParametros.CRIVARMCAM <= 5 ? cCriterio[prParametros.CRIVARMCAM] : "0";
  if (FPeriodo > 201407 && (r1.OptanteSimples || prParametros.PJINATIVA == 1)) r1.CriterioVariacao = "0";
  r1.RegimePisCofins = RegimePisCofins(wMatriz, prParametros);
  r1.SituacaoMes = FPeriodo > 201407 && prParametros.BDSITPJMESDEC == 0 ? "4" : IntToStr(prParametros.BDSITPJMESDEC);
  r1.DctfSemAnoAnt = prParametros.DCTFSEMANOANT;
  r1.CriVarMCam = prParametros.CRIVARMCAM;
  r1.IniAtvMesDec = prParametros.INIATVMESDEC;
  if (FPeriodo <= 201407 && !(prParametros.SITUACAO <= 0 && FPeriodo % 100 != 12)) {
    // The months of the year with debts of the codes the older declaration flags.
    static const std::set<int> cCodigosMeses = {
        2020, 1599, 2089, 2319, 2362, 2390, 2430, 2456, 3317, 3320, 3373, 5625, 5993, 8972, 9086, 561,  588,
        916,  924,  1708, 2063, 3208, 3223, 3249, 3251, 3277, 3280, 3426, 5192, 5204, 5217, 6799, 5273, 5286,
        5299, 5706, 5944, 6800, 6813, 8045, 8053, 8468, 8673, 9385, 9412, 9427, 9453, 9466, 9478, 422,  668,
        676,  1020, 1097, 5110, 5123, 2030, 2372, 2469, 2484, 5638, 6012, 6758, 6773, 4574, 8109, 8301, 8496,
        5979, 2172, 7987, 8645, 6912, 5856, 5960, 5952, 6895, 7893, 1150, 5987, 2985, 2991};
    TTextoSQL m("select distinct D.BDREFERENCIA, R.BDCODRECOF from TDARFPADRAO D join TEMPRESAS E on (E.BDCODEMP = "
                "D.BDCODEMP) join TIMPOSTO I on (I.BDCODIMP = D.BDCODIMP) join TCODREC R on (R.BDCODREC = D.BDCODREC) "
                "where coalesce(E.BDCODMATRIZ, E.BDCODEMP) = ");
    m << wMatriz << " and I.BDDOCARRECADACAO = 1 and D.BDREFERENCIA between " << wAno * 100 + 1 << " and "
      << wAno * 100 + 12;
    std::string wMeses(12, '0');
    for (const auto& r : c.ConsultaSQL(m.Texto())) {
      if (!cCodigosMeses.count(InteiroDctf(r[1].AsStringDef()))) continue;
      const int wMes = static_cast<int>(r[0].AsInt64Def() % 100);
      if (wMes >= 1 && wMes <= 12) wMeses[wMes - 1] = '1';
    }
    r1.MesesDebito = wMeses;
  }

  dctf::TDadosR02 r2{Campo(0), Campo(3), Campo(4), Campo(5), Campo(6), Campo(7), Campo(8), Campo(2),
                     Campo(9), Campo(10), Campo(11), Campo(12), Campo(13), Campo(14)};
  dctf::TDadosR03 r3;
  r3.NomeSocio = Socio(0);
  r3.CPFSocio = Socio(1);
  r3.DDDSocio = Socio(2);
  r3.FoneSocio = Socio(3);
  r3.DDDFaxSocio = Socio(4);
  r3.FaxSocio = Socio(5);
  r3.EmailSocio = Socio(6);
  r3.NomeContador = Campo(15);
  r3.CPFContador = Campo(16);
  r3.CRCContador = Campo(17);
  r3.UFContador = Campo(18);
  r3.DDDContador = Campo(19);
  r3.FoneContador = Campo(20);
  r3.DDDFaxContador = Campo(21);
  r3.FaxContador = Campo(22);
  r3.EmailContador = Campo(23);
  if (Trim(r3.CPFSocio).empty()) {
    if (FInconsistencias)
      FInconsistencias->Add_Erro("Empresa: " + IntToStr(wMatriz) + ". Nenhum sócio responsável pela empresa cadastrado.");
    FListaInconsistencias.insert(wMatriz);
  }

  std::vector<std::string> wLinhas{dctf::Cabecalho(d, r2.Nome, r2.UF), dctf::R01(d, r1), dctf::R02(d, r2),
                                   dctf::R03(d, r3)};
  BlocoMRetificadora(wMatriz, prParametros);
  std::vector<TDebito> wDebitos;
  for (size_t i = prIni; i < prFim; ++i) {
    const TLinhaDarf& l = prLinhas[i];
    if (!l.ComMovimento) continue;
    bool wAvisar = false;
    if (!dctf::GetCodigoValido(std::to_string(l.CodRec), l.Variacao, FPeriodo, wAvisar)) {
      if (wAvisar && FInconsistencias)
        FInconsistencias->Add_Atencao("Empresa: " + IntToStr(l.CodEmp) + ", Imposto: " + l.CodImp + " - " + l.DescImp +
                                      ". Código da Receita Inválido.");
      continue;
    }
    if (l.VlrAcumulo > Currency() || IsImpEmitidoDCTDWEB(l) || FDCTF202503) continue;
    if (FPeriodo > 202400 && !Trim(l.CodImp).empty() && !l.EmiteSicalc) continue;
    DebitosDaLinha(l, wDebitos);
  }
  if (prDebitos) *prDebitos = wDebitos;
  std::vector<std::string> wDebitosExternos, wQuotasExternas;
  if (!FArquivosRFBExternos.empty()) ImportaNotasArquivosRFB(CnpjDctf14(d.CNPJMatriz), wDebitosExternos, wQuotasExternas);
  if (!FDCTF202503) {
    for (const TDebito& e : wDebitos) {
      wLinhas.push_back(dctf::R10(d, e.Chave, e.ValorDebito, e.Quota == "1", e.DebitoSCPINC));
      for (const auto& r : e.R11) wLinhas.push_back(dctf::R11(d, r.Chave, r.Pgto));
      for (const auto& r : e.R12) wLinhas.push_back(dctf::R12(d, r.Chave, r.Compensado, r.Formalizacao, r.NumProcesso));
    }
    // The other program's debts after the module's own.
    for (const std::string& l : wDebitosExternos) {
      if (l.compare(0, 3, "R10") == 0) ++FQtdTotal;
      if (l.compare(0, 3, "R11") == 0) ++FQtdPgto;
      wLinhas.push_back(l);
    }
  }
  const size_t wIniQuotas = wLinhas.size();
  Quotas(wMatriz, wLinhas, prParametros, d.CNPJMatriz);
  MesclaQuotas(wLinhas, wIniQuotas, wQuotasExternas);
  wLinhas.push_back(dctf::T9(d, static_cast<int>(wLinhas.size()) + 1));
  return wLinhas;
}

// ---- the run

void TExportacaoDctfMGR::Execute() {
  FTemR30 = false;
  FListaInconsistencias.clear();
  FListaChavesDARF.clear();
  FScriptConfDCTF.clear();
  FListEmpresasR30.clear();
  FArquivosGravados.clear();
  FArquivosComErro = 0;
  FQtdPgto = FQtdTotal = 0;
  FPastaExternaAvisada = false;
  FQtdMIT = 0;
  FComBlocoM = false;
  FConfIRLP.clear();
  FCamposDCTF.clear();
  if (FInconsistencias && !GetSequenciaRelatorioAtiva()) FInconsistencias->Clear();
  if (!FCodEmp || FPeriodo <= 0) return;
  TDadosDCTFExp wTela;
  if (FDadosDCTFExpTela) wTela = *FDadosDCTFExpTela;

  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr, tspDoubleProgressCancel));
  struct TFimStatus {
    TfrStatusProcesso* S;
    ~TFimStatus() { S->Finalize(); }
  } wFimStatus{wStatus.get()};
  wStatus->setProcessCaption("Exportando DCTF, aguarde...");

  const std::vector<TLinhaDarf> wLinhas = LeLinhas();
  {
    std::set<int> wMatrizesDaExecucao;
    for (const TLinhaDarf& l : wLinhas) wMatrizesDaExecucao.insert(l.Matriz);
    CarregaMatrizes(wMatrizesDaExecucao);
  }
  ValidaSociosResponsaveis();
  FDAOConfiguracaoDCTF->getSelectMultiEmpresaRef(SelecaoDctf(FCodEmp, "D.BDCODEMP"), FPeriodo);
  const bool wUma = FCodEmp->GetListaSelecionados().size() == 1;

  // Every matrix's lines first; the files are saved once the parameters are stored.
  std::vector<std::pair<std::string, std::vector<std::string>>> wArquivos;
  int wMatrizes = 0;
  for (size_t i = 0; i < wLinhas.size();) {
    size_t j = i;
    while (j < wLinhas.size() && wLinhas[j].Matriz == wLinhas[i].Matriz) ++j;
    ++wMatrizes;
    i = j;
  }
  wStatus->setPrimaryMaxProgress(wMatrizes);
  for (size_t i = 0; i < wLinhas.size();) {
    size_t j = i;
    while (j < wLinhas.size() && wLinhas[j].Matriz == wLinhas[i].Matriz) ++j;
    if (wStatus->getCancel() || wStatus->getFinalized()) return;
    const int wMatriz = wLinhas[i].Matriz;
    wStatus->setPrimaryStatusLabel("Empresa: " + IntToStr(wMatriz));
    // The parameters in force: the screen's for one company (stored for it), else the matrix's
    // stored ones, or the screen's (stored for it) when it has none.
    std::unique_ptr<TDadosDCTFExp> wGuardados(FDAOConfiguracaoDCTF->GetConfiguracaoEmpresa(wMatriz));
    TDadosDCTFExp wParametros;
    bool wGrava = false;
    if (wUma || !wGuardados->ConfiguracaoValida) {
      wParametros = wTela;
      if (wGuardados->CODIGO > 0) wParametros.CODIGO = wGuardados->CODIGO;
      wGrava = wUma || !wGuardados->ConfiguracaoValida;
    } else {
      wParametros = *wGuardados;
    }
    if (!wParametros.DadosInicializados() && wGuardados->ConfiguracaoValida) wParametros = *wGuardados;
    if (wGrava) {
      TDadosDCTFExp g = wParametros;
      g.CODEMP = wMatriz;
      g.REFERENCIA = FPeriodo;
      FScriptConfDCTF.insert(g.GetSQLInsertOrUpdate());
    }
    std::vector<TDebito> wDebitosMatriz;
    std::vector<std::string> wArquivo = ArquivoMatriz(wLinhas, i, j, wParametros, &wDebitosMatriz);
    if (FListaInconsistencias.count(wMatriz)) {
      ++FArquivosComErro;
    } else if (FIsMIT) {
      const auto wCad = FCadastros.find(wMatriz);
      const std::string wCNPJ =
          TString_KVT::GetRetornaSoNumeros(wCad == FCadastros.end() || wCad->second.size() < 2 ? std::string()
                                                                                       : wCad->second[1].AsStringDef());
      wArquivos.emplace_back(CaminhoDestino(wCNPJ.substr(0, 8) + "-MIT-" + IntToStr(FPeriodo) + ".json"),
                             std::vector<std::string>{DadosMIT(wMatriz, wDebitosMatriz, wParametros)});
    } else {
      wArquivos.emplace_back(CaminhoDestino("DCTF" + dctf::Numero(wMatriz, 6) + ".RFB"), std::move(wArquivo));
    }
    wStatus->setPrimaryStatusProgress(wStatus->getPrimaryStatusProgress() + 1);
    i = j;
  }

  // The screen parameters, stored whole or not at all: a failure writes no file.
  if (!FScriptConfDCTF.empty()) {
    TConexaoBanco& c = TConexaoBanco::Atual();
    TEscopoTransacao wTransacao(c);
    try {
      for (std::string s : FScriptConfDCTF) {
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == ';')) s.pop_back();
        c.ExecSQL(s);
      }
      wTransacao.Commit();
    } catch (const std::exception& e) {
      throw Exception(std::string("Parâmetros da DCTF não gravados, nenhum arquivo exportado: ") + e.what());
    }
  }
  for (auto& [wNome, wConteudo] : wArquivos) {
    SalvarArquivoPorPartes(wNome, [&](std::ostream& o) {
      // The hand-off's data file is one JSON text, UTF-8 without byte-order mark.
      for (const std::string& l : wConteudo) o << l << (FIsMIT ? "" : "\r\n");
    });
    FArquivosGravados.push_back(wNome);
  }

  // The hand-off counts the debts its data files list.
  if (FIsMIT) FQtdTotal = FQtdMIT;
  // The closing message counts every file of the run.
  const size_t wFeitos = FArquivosGravados.size();
  std::string m;
  if (wFeitos == 0 && FArquivosComErro == 0) {
    m = "Nenhum arquivo exportado!";
  } else {
    if (wFeitos > 0) m = IntToStr(static_cast<int>(wFeitos)) + " arquivo(s) exportado(s) com sucesso!";
    if (!m.empty()) m += "\n\r";
    if (!FDCTF202503) m += "^Total de impostos: " + IntToStr(FQtdTotal);
    if (FPeriodo < 202501) m += "\n\r";
    if (FPeriodo < 202501 || FDCTF202503) m += "^Total de pagamentos: " + IntToStr(FQtdPgto);
    if (FComBlocoM && wTela.TPDECLARACAO == 1)
      m += "\n\r\r^Os valores gerados de ^PIS e ^Cofins na retificação são com base na apuração do bloco ^M "
           "retificado, atendendo o Parecer ^SEI ^Nº ^7698/2021/^ME";
    if (FArquivosComErro > 0) m += "\n\r" + IntToStr(FArquivosComErro) + " arquivo(s) com erro(s)!";
  }
  MessageDlgKVT(m, mtInformation, {mbOK}, 0);
}

}  // namespace escrita
