#include "export/estaduais/uExportacao_GIAMG_MGR.h"

#include <algorithm>
#include <set>

#include "platform/kvt/BaixaTarefa.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacao_GIAMG_MGR_ {

// D(d): "DDMMYYYY", or 8 blanks for no date.
std::string DataDapi(const Variant& prData) {
  if (prData.IsNull()) return std::string(8, ' ');
  return FormatDateTime("ddmmyyyy", prData.AsDateTime());
}

Currency MoedaDapi(const Variant& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

}  // namespace uExportacao_GIAMG_MGR_

using uExportacao_GIAMG_MGR_::DataDapi;
using uExportacao_GIAMG_MGR_::MoedaDapi;

TExportacao_GIAMG_MGR* TExportacao_GIAMG_MGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacao_GIAMG_MGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "");
}

bool TExportacao_GIAMG_MGR::Inicializa() {
  const bool w = TExportacao_GIA_Padrao_MGR::Inicializa();
  FRetificadora = false;
  return w;
}

std::string TExportacao_GIAMG_MGR::NomeArquivo(int prEmpresa, int prReferencia) {
  return "DAPIMG_" + GetZeros(prEmpresa, 6, "empresa") + "_" + std::to_string(prReferencia) + ".TXT";
}

std::string TExportacao_GIAMG_MGR::CodigoItem(const std::string& prTexto) {
  static const std::pair<const char*, const char*> cCodigos[] = {
      {"82.1", "119"}, {"90.1", "120"}, {"105.1", "121"}, {"110.1", "122"}, {"104.1", "123"}, {"71.1", "124"},
      {"74.1", "125"}, {"77.1", "126"}, {"98.1", "127"},  {"82.2", "128"},  {"105.2", "129"}, {"99.1", "130"},
      {"99.2", "131"}, {"104.2", "132"}, {"104.3", "133"}};
  const std::string t = Trim(prTexto);
  for (const auto& c : cCodigos)
    if (t == c.first) return c.second;
  const int n = StrToIntDef(t, -1);
  if (n < 0 || SoNumeros(t) != t) throw Exception("linha 10: item \"" + t + "\" inválido no plano da DAPI");
  return GetZeros(n, 3, "linha 10, item");
}

void TExportacao_GIAMG_MGR::Execute() {
  if (Exportar())
    DlgInfOk("Arquivo exportado com sucesso!");
  else
    DlgInfOk("Não há informações à serem exportadas!");
}

// The task of a company is reported once per run, at its first file.
void TExportacao_GIAMG_MGR::BaixaTarefa(int prEmpresa, int prReferencia, bool prPrimeiro) {
  if (prPrimeiro) TBaixaTarefa::Obrigacao(prEmpresa, RefToLastDay(prReferencia), 15, 19);
}

std::vector<std::string> TExportacao_GIAMG_MGR::Arquivo(int prEmpresa, int prReferencia, std::string& prRecusa) {
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  std::vector<std::string> L;
  try {
    // The worksheet's rows; none: no file.
    TTextoSQL g(
        "select R.BDCODQUADRO, R.BDNUMCAMPO, R.BDVALOR, Q.BDIDLINHA, F.BDNUMITEM from OKA_EMP_TGIAMGGER G join "
        "OKA_EMP_TGIAMGGERREG R on (R.BDCODEMP = G.BDCODEMP and R.BDCODPERIODO = G.BDCODPERIODO and R.BDREFERENCIA = "
        "G.BDREFERENCIA) left join OKA_ESTADOS_TCONFGIAMGQ Q on (Q.BDCODQUADRO = R.BDCODQUADRO) left join "
        "OKA_ESTADOS_TCONFGIAMGFORM F on (F.BDCODQUADRO = R.BDCODQUADRO and F.BDCODCONF = G.BDCODCONF and "
        "F.BDNUMCAMPO = R.BDNUMCAMPO) where G.BDCODPERIODO = 7 and G.BDCODEMP = ");
    g << prEmpresa << " and G.BDREFERENCIA = " << prReferencia
      << " order by R.BDCODQUADRO, Q.BDIDLINHA, R.BDNUMCAMPO";
    const auto wLinhas = wCon.ConsultaSQL(g.Texto());
    if (wLinhas.empty()) {
      prRecusa = "sem apuração da DAPI; rode antes \"escrita apurar dapi\".";
      return {};
    }
    // The company: state registration, CNAE, and its MG parameters in force at the reference.
    TTextoSQL c(
        "select E.BDIEEMP, E.BDCODCNAE, (select first 1 X.BDCODEXP from OKA_BASE_TEMPPARESTMG P left join "
        "OKA_BASE_TTABREGREC X on (X.BDCODREGREC = P.BDCODREGREC) where P.BDCODEMP = E.BDCODEMP and P.BDREFEMP <= ");
    c << prReferencia
      << " order by P.BDREFEMP desc), (select first 1 P.BDTERMOACEITE from OKA_BASE_TEMPPARESTMG P where P.BDCODEMP = "
         "E.BDCODEMP and P.BDREFEMP <= "
      << prReferencia << " order by P.BDREFEMP desc) from TEMPRESAS E where E.BDCODEMP = " << prEmpresa;
    const auto wEmp = wCon.ConsultaSQL(c.Texto());
    if (wEmp.empty()) {
      prRecusa = "empresa não cadastrada.";
      return {};
    }
    const std::string wIE = SoNumeros(wEmp[0][0].AsStringDef());
    if (wIE.size() > 13) throw Exception("linha 00: inscrição estadual da empresa com mais de 13 dígitos");
    const std::string H = std::string(13 - wIE.size(), '0') + wIE + std::to_string(prReferencia) +
                          FormatDateTime("dd", RefToLastDay(prReferencia)) + "01";
    const long long wCNAE = wEmp[0][1].IsNull() ? 0 : wEmp[0][1].AsInt64Def();
    static const std::set<long long> cCNAEs{1052000, 1931400, 4681804, 4722901};
    // Line 00: the regime code always takes its two positions, so the flags keep their places.
    L.push_back("00" + H + "D1" + (FRetificadora ? "S" : "N") + "000000000" + GetPreencheString(Trim(wEmp[0][2].AsStringDef()), 2) +
                "N" + "00000000" + "N" + "S" + "N" + GetZeros(wCNAE, 7, "linha 00, CNAE") +
                (cCNAEs.count(wCNAE) ? "01" : "00") +
                (UpperCase(Trim(wEmp[0][3].AsStringDef())) == "TRUE" ? "S" : "N"));
    // Lines 10 and the gathering of line 37 (quadro 73: bases in fields 1 and 10, parts in 13 and 14).
    Currency wBaseA, wBaseB, wParteA, wParteB;
    int wFlagA = 0, wFlagB = 0, wCont = 0;
    auto wFlag = [](Currency prParte, Currency prBase) {
      // A part over a base of 0 is above any rate.
      if (prBase <= Currency()) return 2;
      const double r = prParte.ToDouble() / prBase.ToDouble();
      return r > 0 && r < 0.015 ? 1 : 2;
    };
    for (const auto& l : wLinhas) {
      const int wQuadro = static_cast<int>(l[0].AsInt64Def());
      const int wCampo = static_cast<int>(l[1].AsInt64Def());
      const Currency v = MoedaDapi(l[2]);
      const std::string wId = Trim(l[3].AsStringDef());
      const std::string wItem = wId.empty() ? (l[4].IsNull() ? std::string() : std::to_string(l[4].AsInt64Def())) : wId;
      const std::string wCampoNome = "linha 10, quadro " + std::to_string(wQuadro) + " campo " + std::to_string(wCampo);
      if (v < Currency()) GetValor(v, wCampoNome);
      if (v > Currency())
        L.push_back("10" + H + CodigoItem(wItem) + GetZeros(wId.empty() ? 0 : wCampo, 2, wCampoNome + ", coluna") +
                    GetValor(v, wCampoNome));
      if (wQuadro != 73) continue;
      if (wCampo == 1 || wCampo == 10 || wCampo == 13 || wCampo == 14) ++wCont;
      if (wCampo == 1 && v > Currency()) wBaseA = v;
      if (wCampo == 10 && v > Currency()) wBaseB = v;
      if (wCampo == 13 && v > Currency()) {
        wParteA = v;
        wFlagA = wFlag(v, wBaseA);
      }
      if (wCampo == 14 && v > Currency()) {
        wParteB = v;
        wFlagB = wFlag(v, wBaseB);
      }
      if (wCont == 4 && (wParteA > Currency() || wParteB > Currency() || wFlagA > 0 || wFlagB > 0))
        L.push_back("37" + H + "0" + std::to_string(wFlagA) + GetValor(wParteA, "linha 37, parcela A") + "0" +
                    std::to_string(wFlagB) + GetValor(wParteB, "linha 37, parcela B"));
    }
    // The occurrence lines; a row without participant (types 1, 3, 4) or motive is left out and told.
    TTextoSQL o(
        "select 1, O.BDCODTPOCO, O.BDCHAVE, M.BDCODMOTIVO, O.BDCODTER, T.BDCODTER, U.BDSIGLAUF, T.BDIETER, "
        "T.BDPRURALTER, O.BDNRNOTA, O.BDSERIE, O.BDDATAEMISSAO, O.BDDATAVISTO, cast(null as varchar(500)), "
        "cast(null as varchar(30)), O.BDVALOR, O.BDORDEMMOTIVO from OKA_EMP_TOCOMG O left join OKA_BASE_TTABMOTOCOMG M "
        "on (M.BDORDEMMOTIVO = O.BDORDEMMOTIVO) left join VW_TTERCEIRO T on (T.BDCODTER = O.BDCODTER) left join "
        "TCIDADE C on (C.BDCODCID = T.BDCODCID) left join TUF U on (U.BDCODUF = coalesce(C.BDCODUF, T.BDCODUF)) "
        "where O.BDCODEMP = ");
    o << prEmpresa << " and O.BDREFERENCIA = " << prReferencia
      << " union all select 2, O.BDCODTPOCO, O.BDCHAVE, M.BDCODMOTIVO, null, null, null, null, null, O.BDNRNOTA, "
         "O.BDSERIE, O.BDDATAEMISSAO, O.BDDATAVISTO, null, null, O.BDVALOR, O.BDORDEMMOTIVO from OKA_EMP_TOCOMG070 O "
         "left join OKA_BASE_TTABMOTOCOMG M on (M.BDORDEMMOTIVO = O.BDORDEMMOTIVO) where O.BDCODEMP = "
      << prEmpresa << " and O.BDREFERENCIA = " << prReferencia
      << " union all select 3, O.BDCODTPOCO, O.BDCHAVE, M.BDCODMOTIVO, null, null, null, null, null, O.BDNRNOTA, "
         "O.BDSERIE, O.BDDATAEMISSAO, O.BDDATAVISTO, O.BDJUSTIFICATIVA, null, O.BDVALOR, O.BDORDEMMOTIVO from "
         "OKA_EMP_TOCOMG090 O left join OKA_BASE_TTABMOTOCOMG M on (M.BDORDEMMOTIVO = O.BDORDEMMOTIVO) where "
         "O.BDCODEMP = "
      << prEmpresa << " and O.BDREFERENCIA = " << prReferencia
      << " union all select 4, O.BDCODTPOCO, O.BDCHAVE, M.BDCODMOTIVO, null, null, null, null, null, O.BDNRNOTA, "
         "O.BDSERIE, O.BDDATAEMISSAO, null, null, O.BDAUTOINFRACAO, O.BDVALOR, O.BDORDEMMOTIVO from OKA_EMP_TOCOMG095 "
         "O left join OKA_BASE_TTABMOTOCOMG M on (M.BDORDEMMOTIVO = O.BDORDEMMOTIVO) where O.BDCODEMP = "
      << prEmpresa << " and O.BDREFERENCIA = " << prReferencia << " order by 2, 1, 3";
    static const char* cTabelas[] = {"", "OKA_EMP_TOCOMG", "OKA_EMP_TOCOMG070", "OKA_EMP_TOCOMG090",
                                     "OKA_EMP_TOCOMG095"};
    for (const auto& r : wCon.ConsultaSQL(o.Texto())) {
      const int wParte = static_cast<int>(r[0].AsInt64Def());
      const int wTipo = static_cast<int>(r[1].AsInt64Def());
      const std::string wQual = "Empresa " + std::to_string(prEmpresa) + ", ocorrência " + std::to_string(wTipo) +
                                "/" + r[2].AsStringDef() + " de " + cTabelas[wParte];
      static const int cLinha[] = {0, 20, 27, 21, 28, 22, 29};
      if (wTipo < 1 || wTipo > 6) {
        FAvisos.push_back(wQual + ": tipo sem linha na DAPI; não exportada.");
        continue;
      }
      if (r[3].IsNull()) {
        FAvisos.push_back(wQual + ": motivo " + r[16].AsStringDef() + " não cadastrado; não exportada.");
        continue;
      }
      const bool wComParticipante = wTipo == 1 || wTipo == 3 || wTipo == 4;
      if (wComParticipante && r[5].IsNull()) {
        FAvisos.push_back(wQual + ": participante " + r[4].AsStringDef() + " não cadastrado; não exportada.");
        continue;
      }
      const int wNumLinha = cLinha[wTipo];
      const std::string wNomeLinha = "linha " + std::to_string(wNumLinha);
      const long long wMotivo = r[3].AsInt64Def();
      const std::string wNota = r[9].IsNull() ? std::string() : r[9].AsStringDef();
      const std::string wValor = GetValor(MoedaDapi(r[15]), wNomeLinha + ", valor");
      std::string s = std::to_string(wNumLinha) + H;
      if (wTipo == 1 || wTipo == 3)
        s += std::string(UpperCase(Trim(r[8].AsStringDef())) == "TRUE" ? "S" : "N") +
             GetPreencheString(Trim(r[6].AsStringDef()), 2) + GetPreencheString(SoNumeros(r[7].AsStringDef()), 15) + GetPreencheString(wNota, 9) +
             GetPreencheString(r[10].AsStringDef(), 3) + DataDapi(r[11]) + DataDapi(r[12]) + wValor + GetZeros(wMotivo, 2, wNomeLinha + ", motivo");
      else if (wTipo == 5)
        s += GetPreencheString(wNota, 9) + GetPreencheString(r[10].AsStringDef(), 3) + DataDapi(r[11]) + wValor + GetPreencheString(r[13].AsStringDef(), 60) +
             GetZeros(wMotivo, 1, wNomeLinha + ", motivo");
      else if (wTipo == 2)
        s += GetZeros(wMotivo, 2, wNomeLinha + ", motivo") + GetPreencheString(wNota, 9) + GetPreencheString(r[10].AsStringDef(), 3) +
             DataDapi(r[11]) + DataDapi(r[12]) + wValor;
      else if (wTipo == 4)
        s += GetPreencheString(SoNumeros(r[7].AsStringDef()), 15) + GetPreencheString(wNota, 9) + GetPreencheString(r[10].AsStringDef(), 3) + DataDapi(r[11]) +
             DataDapi(r[12]) + wValor + GetZeros(wMotivo, 1, wNomeLinha + ", motivo");
      else
        s += GetZeros(wMotivo, 2, wNomeLinha + ", motivo") +
             (wMotivo == 1 ? GetPreencheString(SoNumeros(r[14].AsStringDef()), 13) : std::string(13, ' ')) + wValor +
             (wMotivo == 5 ? GetPreencheString(wNota, 9) + GetPreencheString(r[10].AsStringDef(), 3) + DataDapi(r[11]) : std::string(20, ' '));
      L.push_back(s);
    }
  } catch (const Exception& e) {
    prRecusa = e.Message();
    return {};
  }
  // No movement: line 00 and at most one other line.
  if (L.size() <= 2) L[0][49] = 'N';
  L.push_back("99" + L[0].substr(2, 23) + GetZeros(static_cast<long long>(L.size()) + 1, 4, "linha 99, quantidade de linhas"));
  std::stable_sort(L.begin(), L.end(), [](const std::string& a, const std::string& b) {
    return UpperCase(a) < UpperCase(b);
  });
  return L;
}

}  // namespace escrita
