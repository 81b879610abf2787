#include "export/estaduais/uExportacao_GIARO_MGR.h"

#include <algorithm>

#include "platform/kvt/BaixaTarefa.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacao_GIARO_MGR_ {

// A text without signs, trimmed, left-padded with zeros to prTamanho (longer raises, naming prCampo).
std::string RetornaValorRO(const std::string& prTexto, int prTamanho, const std::string& prCampo) {
  const std::string t = Trim(TString_KVT::GetTiraTodosSinais(prTexto));
  if (static_cast<int>(Length(t)) > prTamanho)
    throw Exception(prCampo + " \"" + prTexto + "\" com mais de " + std::to_string(prTamanho) + " caracteres");
  return std::string(prTamanho - Length(t), '0') + t;
}

// A date as YYYYMMDD.
std::string DataRO(TDateTime prData) {
  char w[16];
  std::snprintf(w, sizeof w, "%04d%02d%02d", YearOf(prData), MonthOf(prData), DayOf(prData));
  return w;
}

// One worksheet row of the file: classification, nature (its CFOP; 0 for the value rows), item
// number, value, quadro and field, official revenue code.
struct TLinhaRO {
  std::string Classe;
  int Natureza = 0;
  int Item = 0;
  Currency Valor;
  int Quadro = 0, Campo = 0;
  std::string Receita;
};

}  // namespace uExportacao_GIARO_MGR_

using namespace uExportacao_GIARO_MGR_;

TExportacao_GIARO_MGR* TExportacao_GIARO_MGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacao_GIARO_MGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "");
}

bool TExportacao_GIARO_MGR::Inicializa() {
  const bool w = TExportacao_GIA_Padrao_MGR::Inicializa();
  return w;
}

std::string TExportacao_GIARO_MGR::NomeArquivo(int prEmpresa, int prReferencia) {
  return "GIAM_" + RetornaValorRO(std::to_string(prEmpresa), 6, "empresa") + "_" +
         RetornaValorRO(std::to_string(prReferencia), 6, "referência") + ".TXT";
}

void TExportacao_GIARO_MGR::Execute() {
  try {
    if (Exportar())
      DlgInfOk("Arquivo exportado com sucesso!");
    else
      DlgInfOk("Não há informações à serem exportadas!");
  } catch (const Exception& e) {
    DlgWarOk("Não foi possível realizar essa exportação!\rErro : " + e.Message());
  }
}

// Every company with a file, the last one included, has its task reported once.
void TExportacao_GIARO_MGR::BaixaTarefa(int prEmpresa, int prReferencia, bool prPrimeiro) {
  if (prPrimeiro) TBaixaTarefa::Obrigacao(prEmpresa, RefToLastDay(prReferencia), 0, 18);
}

std::vector<std::string> TExportacao_GIARO_MGR::Arquivo(int prEmpresa, int prReferencia, std::string& prRecusa) {
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  try {
    TTextoSQL c(
        "select coalesce((select first 1 R.BDIEEMP from TEMPRESAS_REF R where R.BDCODEMP = E.BDCODEMP and R.BDREFEMP "
        "<= ");
    c << prReferencia << " and R.BDIEEMP is not null order by R.BDREFEMP desc), E.BDIEEMP), G.BDRETIFICADORA from "
                         "TEMPRESAS E join OKA_EMP_TGIAROGER G on (G.BDCODEMP = E.BDCODEMP and G.BDCODPERIODO = 7 and "
                         "G.BDREFERENCIA = "
      << prReferencia << ") join VW_OKA_BASE_TEMPPARESTRO V on (V.BDCODEMP = G.BDCODEMP and V.BDCODCONFGIARO = "
                         "G.BDCODCONF and V.BDREFEMP <= G.BDREFERENCIA and (V.BDREFFIM is null or V.BDREFFIM >= "
                         "G.BDREFERENCIA)) where E.BDCODEMP = "
      << prEmpresa;
    const auto wCab = wCon.ConsultaSQL(c.Texto());
    if (wCab.empty()) {
      prRecusa = "sem apuração da GIA-RO; rode antes \"escrita apurar gia-ro\".";
      return {};
    }
    // The value rows (no nature) and the nature rows summed per CFOP, with their quadro's classification
    // and their formula's item and revenue code.
    TTextoSQL g(
        "select trim(Q.BDCLASSIFICACAO), 0, F.BDNUMITEM, R.BDVALOR, R.BDCODQUADRO, R.BDNUMCAMPO, CR.BDCODRECOF from "
        "OKA_EMP_TGIAROGER G join OKA_EMP_TGIAROGERREG R on (R.BDCODEMP = G.BDCODEMP and R.BDCODPERIODO = "
        "G.BDCODPERIODO and R.BDREFERENCIA = G.BDREFERENCIA) join OKA_ESTADOS_TCONFGIAROQ Q on (Q.BDCODQUADRO = "
        "R.BDCODQUADRO) join OKA_ESTADOS_TCONFGIAROFORM F on (F.BDCODCONF = G.BDCODCONF and F.BDCODQUADRO = "
        "R.BDCODQUADRO and F.BDNUMCAMPO = R.BDNUMCAMPO) left join TCODREC CR on (CR.BDCODREC = F.BDCODREC) where "
        "G.BDCODPERIODO = 7 and G.BDCODEMP = ");
    g << prEmpresa << " and G.BDREFERENCIA = " << prReferencia
      << " union all select trim(Q.BDCLASSIFICACAO), N.BDPREFIXONAT, F.BDNUMITEM, sum(N.BDVALOR), N.BDCODQUADRO, "
         "N.BDNUMCAMPO, CR.BDCODRECOF from OKA_EMP_TGIAROGER G join OKA_EMP_TGIAROGERNAT N on (N.BDCODEMP = "
         "G.BDCODEMP and N.BDCODPERIODO = G.BDCODPERIODO and N.BDREFERENCIA = G.BDREFERENCIA) join "
         "OKA_ESTADOS_TCONFGIAROQ Q on (Q.BDCODQUADRO = N.BDCODQUADRO) join OKA_ESTADOS_TCONFGIAROFORM F on "
         "(F.BDCODCONF = G.BDCODCONF and F.BDCODQUADRO = N.BDCODQUADRO and F.BDNUMCAMPO = N.BDNUMCAMPO) left join "
         "TCODREC CR on (CR.BDCODREC = F.BDCODREC) where G.BDCODPERIODO = 7 and G.BDCODEMP = "
      << prEmpresa << " and G.BDREFERENCIA = " << prReferencia
      << " group by 1, 2, 3, 5, 6, 7 order by 1, 2, 3, 5, 6";
    std::vector<TLinhaRO> wLinhas;
    for (const auto& l : wCon.ConsultaSQL(g.Texto()))
      wLinhas.push_back({l[0].AsStringDef(), static_cast<int>(l[1].AsInt64Def()),
                         l[2].IsNull() ? 0 : static_cast<int>(l[2].AsInt64Def()),
                         l[3].IsNull() ? Currency() : l[3].AsCurrency(), static_cast<int>(l[4].AsInt64Def()),
                         static_cast<int>(l[5].AsInt64Def()), Trim(l[6].AsStringDef())});
    if (wLinhas.empty()) {
      prRecusa = "apuração da GIA-RO sem valores; confira o plano da GIA-RO da empresa.";
      return {};
    }
    auto V = [](const std::string& prReg, const TLinhaRO& l) {
      return GetValor(l.Valor, "registro " + prReg + ", quadro " + std::to_string(l.Quadro) + " campo " +
                                   std::to_string(l.Campo));
    };
    const TLinhaRO* wSem = nullptr;
    auto Achar = [&](int prItem) {
      for (const TLinhaRO& l : wLinhas)
        if (l.Item == prItem) return &l;
      return wSem;
    };
    // An item of registers 01 and 02: its value, zeros when the worksheet has none.
    auto Item = [&](const std::string& prReg, int prItem) {
      const TLinhaRO* l = Achar(prItem);
      return l ? V(prReg, *l) : std::string(17, '0');
    };
    const TDateTime wUltimo = RefToLastDay(prReferencia);
    const TDateTime wPrimeiro = EncodeDate(prReferencia / 100, prReferencia % 100, 1);
    const std::string wRet = UpperCase(Trim(wCab[0][1].AsStringDef())) == "TRUE" ? "S" : "N";
    std::vector<std::string> L;
    L.push_back("ukqwqyt3_m");
    L.push_back("{01" + RetornaValorRO(wCab[0][0].AsStringDef(), 14, "inscrição estadual") +
                std::to_string(prReferencia) + DataRO(wUltimo) + Item("01", 9318) + Item("01", 9326) + "}");
    const TLinhaRO* wReceita = Achar(9024);
    L.push_back("{02" + RetornaValorRO(wReceita ? wReceita->Receita : "", 4, "registro 02, código de receita") +
                DataRO(wPrimeiro) + Item("02", 9296) + Item("02", 9300) + wRet + "}");
    // The classification groups, in order.
    std::vector<std::vector<const TLinhaRO*>> wGrupos;
    for (const TLinhaRO& l : wLinhas) {
      if (wGrupos.empty() || wGrupos.back().front()->Classe != l.Classe) wGrupos.emplace_back();
      wGrupos.back().push_back(&l);
    }
    size_t g0 = 0;
    // Registers 03: the groups of the first prefix, one register per nature.
    const std::string wPrefixo = Copy(wGrupos[0].front()->Classe, 1, 2);
    for (; g0 < wGrupos.size() && Copy(wGrupos[g0].front()->Classe, 1, 2) == wPrefixo; ++g0) {
      const auto& G = wGrupos[g0];
      for (size_t i = 0; i < G.size();) {
        if (G[i]->Natureza == 0) {
          ++i;
          continue;
        }
        std::string w = "{03" + Copy(std::to_string(G[i]->Natureza), 1, 4);
        const int n = G[i]->Natureza;
        for (; i < G.size() && G[i]->Natureza == n; ++i) w += V("03", *G[i]);
        L.push_back(w + "}");
      }
    }
    // Registers 04, 05 and 06: rows 2 to 4, 2 and 3, 2 to 5 of the next three groups, zeros for a row the
    // group lacks.
    const struct {
      const char* Codigo;
      size_t Ultima;
    } cRegistros[] = {{"04", 4}, {"05", 3}, {"06", 5}};
    for (const auto& r : cRegistros) {
      if (g0 >= wGrupos.size()) break;
      const auto& G = wGrupos[g0++];
      std::string w = std::string("{") + r.Codigo;
      for (size_t i = 1; i < r.Ultima; ++i) w += i < G.size() ? V(r.Codigo, *G[i]) : std::string(17, '0');
      L.push_back(w + "}");
    }
    // Complementary registers: the code after the point of the classification, rows 1 to 3 (zeros for a
    // row the group lacks), then the revenue code of each further row (none for code 12); while the next
    // group's classification starts with the part before the point of this one.
    while (g0 < wGrupos.size()) {
      const auto& G = wGrupos[g0++];
      const std::string wClasse = G.front()->Classe;
      const size_t p = wClasse.find('.');
      const std::string wAntes = p == std::string::npos ? wClasse : wClasse.substr(0, p);
      const std::string wCodigo = p == std::string::npos ? "" : wClasse.substr(p + 1);
      std::string w = "{" + wCodigo;
      for (size_t i = 0; i < 3; ++i) w += i < G.size() ? V(wCodigo, *G[i]) : std::string(17, '0');
      if (wCodigo != "12")
        for (size_t i = 3; i < G.size(); ++i)
          w += RetornaValorRO(G[i]->Receita, 4,
                              "registro " + wCodigo + ", quadro " + std::to_string(G[i]->Quadro) + " campo " +
                                  std::to_string(G[i]->Campo) + ", código de receita");
      L.push_back(w + "}");
      if (g0 >= wGrupos.size() || Copy(wGrupos[g0].front()->Classe, 1, 2) != wAntes) break;
    }
    // Registers 90: the occurrences of the company and reference.
    TTextoSQL o(
        "select O.BDNUMERO, O.BDPARCELA, R.BDCODRECOF, O.BDRETIFICADORA, O.BDVALOR, O.BDORDEM from OKA_EMP_TOCOGIARO O "
        "left join TCODREC R on (R.BDCODREC = O.BDCODREC) where O.BDCODEMP = ");
    o << prEmpresa << " and O.BDREFERENCIA = " << prReferencia
      << " order by O.BDCODREC, O.BDORDEM, O.BDPARCELA, O.BDCODTIPOOCOGIA";
    for (const auto& l : wCon.ConsultaSQL(o.Texto())) {
      const std::string wOco = "registro 90, ocorrência " + l[5].AsStringDef();
      L.push_back("{90" + RetornaValorRO(l[0].AsStringDef(), 14, wOco + ", número") +
                  RetornaValorRO(l[1].AsStringDef(), 2, wOco + ", parcela") +
                  RetornaValorRO(Trim(l[2].AsStringDef()), 4, wOco + ", código de receita") +
                  (UpperCase(Trim(l[3].AsStringDef())) == "TRUE" ? "S" : "N") +
                  GetValor(l[4].IsNull() ? Currency() : l[4].AsCurrency(), wOco) + "}");
    }
    L.push_back("yhijeqp2_k");
    return L;
  } catch (const Exception& e) {
    prRecusa = e.Message();
    return {};
  }
}

}  // namespace escrita
