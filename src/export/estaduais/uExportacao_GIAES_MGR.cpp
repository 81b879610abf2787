#include "export/estaduais/uExportacao_GIAES_MGR.h"

#include <map>

#include "platform/kvt/BaixaTarefa.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacao_GIAES_MGR_ {

// The digits of a text left-padded with zeros to prTamanho (more digits raise, naming prCampo).
std::string ZerosES(const std::string& prTexto, int prTamanho, const std::string& prCampo) {
  const std::string d = SoNumeros(prTexto);
  if (static_cast<int>(d.size()) > prTamanho)
    throw Exception(prCampo + " \"" + prTexto + "\" com mais de " + std::to_string(prTamanho) + " dígitos");
  return std::string(prTamanho - d.size(), '0') + d;
}

// A text right-aligned in prTamanho characters, blanks on the left (cut to the width).
std::string TextoES(const std::string& prTexto, int prTamanho) {
  const std::string t = Trim(prTexto);
  if (static_cast<int>(Length(t)) >= prTamanho) return Copy(t, 1, prTamanho);
  return std::string(prTamanho - Length(t), ' ') + t;
}

// One worksheet value of a register: description of the formula, amount, revenue code.
struct TItemES {
  std::string Descricao;
  Currency Valor;
  std::string Receita;
  int Quadro = 0, Campo = 0;
};

// An item field of registers 2 and 3: item number, with description (30 before the amount).
struct TPosicaoES {
  int Item;
  bool Descricao;
};

}  // namespace uExportacao_GIAES_MGR_

using namespace uExportacao_GIAES_MGR_;

TExportacao_GIAES_MGR* TExportacao_GIAES_MGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacao_GIAES_MGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "");
}

bool TExportacao_GIAES_MGR::Inicializa() {
  const bool w = TExportacao_GIA_Padrao_MGR::Inicializa();
  FTipoApuracao = 0;
  FRetificadora = false;
  return w;
}

std::string TExportacao_GIAES_MGR::NomeArquivo(int prEmpresa, int prReferencia) {
  return "DIEF_" + std::to_string(prEmpresa) + "_" + std::to_string(prReferencia) + ".TXT";
}

std::string TExportacao_GIAES_MGR::TipoDeclaracao(int prReferencia, int prAtual, bool prRetificadora) {
  const int m = (prReferencia / 100) * 12 + prReferencia % 100;
  const int c = (prAtual / 100) * 12 + prAtual % 100;
  const bool wNoPrazo = c <= m + 1;
  return wNoPrazo ? (prRetificadora ? "2" : "1") : (prRetificadora ? "4" : "3");
}

void TExportacao_GIAES_MGR::Execute() {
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
void TExportacao_GIAES_MGR::BaixaTarefa(int prEmpresa, int prReferencia, bool prPrimeiro) {
  if (prPrimeiro) TBaixaTarefa::Obrigacao(prEmpresa, RefToLastDay(prReferencia), 0, 18);
}

std::vector<std::string> TExportacao_GIAES_MGR::Arquivo(int prEmpresa, int prReferencia, std::string& prRecusa) {
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  try {
    // The company's registration in force at the reference, and its ES parameters in force then.
    TTextoSQL c(
        "select coalesce((select first 1 R.BDIEEMP from TEMPRESAS_REF R where R.BDCODEMP = E.BDCODEMP and R.BDREFEMP "
        "<= ");
    c << prReferencia
      << " and R.BDIEEMP is not null order by R.BDREFEMP desc), E.BDIEEMP), P.BDDIAVCTOGIAES, P.BDTIPODECES from "
         "TEMPRESAS E left join OKA_BASE_TEMPPARESTES P on (P.BDCODEMP = E.BDCODEMP and P.BDREFEMP = (select max("
         "P2.BDREFEMP) from OKA_BASE_TEMPPARESTES P2 where P2.BDCODEMP = E.BDCODEMP and P2.BDREFEMP <= "
      << prReferencia << ")) where E.BDCODEMP = " << prEmpresa;
    const auto wEmp = wCon.ConsultaSQL(c.Texto());
    TTextoSQL h("select G.BDESTOQUE from OKA_EMP_TGIAESGER G where G.BDCODPERIODO = 7 and G.BDCODEMP = ");
    h << prEmpresa << " and G.BDREFERENCIA = " << prReferencia << " and G.BDTIPOAPU = " << FTipoApuracao;
    const auto wCab = wCon.ConsultaSQL(h.Texto());
    if (wEmp.empty() || wCab.empty()) {
      prRecusa = "sem apuração da GIA-ES do tipo " + std::to_string(FTipoApuracao) +
                 "; rode antes \"escrita apurar gia-es\".";
      return {};
    }
    TTextoSQL g(
        "select trim(Q.BDCLASSIFICACAO), F.BDNUMITEM, F.BDDESCFORM, R.BDVALOR, R.BDCODQUADRO, R.BDNUMCAMPO, "
        "CR.BDCODRECOF from OKA_EMP_TGIAESGER G join OKA_EMP_TGIAESGERREG R on (R.BDCODEMP = G.BDCODEMP and "
        "R.BDCODPERIODO = G.BDCODPERIODO and R.BDREFERENCIA = G.BDREFERENCIA and R.BDTIPOAPU = G.BDTIPOAPU) join "
        "OKA_ESTADOS_TCONFGIAESQ Q on (Q.BDCODQUADRO = R.BDCODQUADRO) join OKA_ESTADOS_TCONFGIAESFORM F on "
        "(F.BDCODCONF = G.BDCODCONF and F.BDCODQUADRO = R.BDCODQUADRO and F.BDNUMCAMPO = R.BDNUMCAMPO) left join "
        "TCODREC CR on (CR.BDCODREC = F.BDCODREC) where G.BDCODPERIODO = 7 and G.BDCODEMP = ");
    g << prEmpresa << " and G.BDREFERENCIA = " << prReferencia << " and G.BDTIPOAPU = " << FTipoApuracao
      << " order by R.BDCODQUADRO, F.BDNUMITEM, R.BDNUMCAMPO";
    // The values of each register's quadros by item number, and how many worksheet rows each has.
    std::map<std::string, std::map<int, TItemES>> wItens;
    std::map<std::string, int> wLidos;
    for (const auto& l : wCon.ConsultaSQL(g.Texto())) {
      const std::string wClasse = l[0].AsStringDef();
      const std::string wReg = wClasse == "01.01" || wClasse == "02.01" ? "2" : wClasse;
      ++wLidos[wReg];
      TItemES i{l[2].AsStringDef(), l[3].IsNull() ? Currency() : l[3].AsCurrency(), Trim(l[6].AsStringDef()),
                static_cast<int>(l[4].AsInt64Def()), static_cast<int>(l[5].AsInt64Def())};
      if (wClasse == "01.01" && i.Campo == 18) wItens["F"][18] = i;
      if (!l[1].IsNull()) wItens[wReg][static_cast<int>(l[1].AsInt64Def())] = i;
    }
    int wTotal = 0, wNormal = 0;
    auto Conta = [&](int n) {
      wTotal += n;
      wNormal += n;
    };
    auto Campo = [](const char* prReg, const TItemES& i) {
      return std::string("registro ") + prReg + ", quadro " + std::to_string(i.Quadro) + " campo " +
             std::to_string(i.Campo);
    };
    // An item of registers 2 and 3: its description when it has one and its amount, at its place.
    auto Item = [&](const char* prReg, const std::map<int, TItemES>& prItens, const TPosicaoES& p) {
      const auto f = prItens.find(p.Item);
      std::string w;
      if (p.Descricao) {
        const std::string d = f == prItens.end() ? "" : Trim(f->second.Descricao);
        w += TextoES(d == "Reservado" ? "" : d, 30);
      }
      return w + (f == prItens.end() ? std::string(11, '0') : GetValor(f->second.Valor, 11, Campo(prReg, f->second)));
    };

    std::vector<std::string> L;
    L.push_back("1Arquivo de carga DIEF");
    const std::string wIE = ZerosES(wEmp[0][0].AsStringDef(), 9, "inscrição estadual");
    if (wLidos.count("2")) {
      static const TPosicaoES cItens[] = {{1, false},  {3, false},  {4, false},  {5, true},   {7, false},
                                          {10, false}, {11, false}, {12, false}, {13, true},  {15, false},
                                          {17, false}, {18, false}, {19, false}, {20, false}, {21, false},
                                          {22, false}, {23, false}, {24, true},  {25, true},  {26, true}};
      std::string w = "2" + wIE + ZerosES(std::to_string(prReferencia % 100), 2, "mês") +
                      ZerosES(std::to_string(prReferencia / 100), 4, "ano") +
                      TipoDeclaracao(prReferencia, GetRefMicro(), FRetificadora);
      for (const TPosicaoES& p : cItens) w += Item("2", wItens["2"], p);
      L.push_back(w + Trim(wEmp[0][2].AsStringDef()));
      Conta(wLidos["2"]);
    }
    if (wLidos.count("03.01")) {
      static const TPosicaoES cItens[] = {{28, false}, {29, false}, {30, false}, {31, false}, {32, false}, {33, false},
                                          {34, false}, {35, false}, {36, false}, {37, true},  {38, true}};
      std::string w = "3";
      for (const TPosicaoES& p : cItens) w += Item("3", wItens["03.01"], p);
      for (int i = 0; i < 4; ++i) w += std::string(30, ' ') + std::string(11, '0');
      L.push_back(w);
      Conta(wLidos["03.01"] + 8);
    }
    if (wLidos.count("04.01")) {
      const std::string wDia = Trim(wEmp[0][1].AsStringDef());
      std::string w = "4";
      for (int n = 43; n <= 50; ++n) {
        const auto f = wItens["04.01"].find(n);
        const bool wTem = f != wItens["04.01"].end() && RoundCurrency(f->second.Valor, 2).Raw() != 0;
        if (!wTem) {
          w += std::string(4 + 8, '0') +
               (f == wItens["04.01"].end() ? std::string(11, '0') : GetValor(f->second.Valor, 11, Campo("4", f->second)));
          continue;
        }
        const TItemES& i = f->second;
        const std::string wVcto = (wDia.empty() || StrToIntDef(wDia, 0) == 0)
                                      ? "0"
                                      : wDia + ZerosES(std::to_string(prReferencia % 100), 2, "mês") +
                                            std::to_string(prReferencia / 100);
        w += ZerosES(i.Receita.empty() ? "0" : i.Receita, 4, Campo("4", i) + ", código de receita") +
             ZerosES(wVcto, 8, Campo("4", i) + ", vencimento") + GetValor(i.Valor, 11, Campo("4", i));
      }
      L.push_back(w);
      Conta(wLidos["04.01"]);
    }
    // Register 5: the nature-group totals, one column per item number 1 to 5 of the formula.
    TTextoSQL n(
        "select trim(T.BDCLASSNATGRUP), F.BDNUMITEM, sum(N.BDVALOR) from OKA_EMP_TGIAESTTNAT N join OKA_EMP_TGIAESGER "
        "G on (G.BDCODEMP = N.BDCODEMP and G.BDCODPERIODO = N.BDCODPERIODO and G.BDREFERENCIA = N.BDREFERENCIA and "
        "G.BDTIPOAPU = N.BDTIPOAPU) join OKA_BASE_TTABTOTAISNATES T on (T.BDCODQUADRO = N.BDCODQUADRO and "
        "T.BDORDEMTTNAT = N.BDORDEMTTNAT) join OKA_ESTADOS_TCONFGIAESFORM F on (F.BDCODCONF = G.BDCODCONF and "
        "F.BDCODQUADRO = N.BDCODQUADRO and F.BDNUMCAMPO = N.BDNUMCAMPO) where F.BDNUMITEM between 1 and 5 and "
        "N.BDCODPERIODO = 7 and N.BDCODEMP = ");
    n << prEmpresa << " and N.BDREFERENCIA = " << prReferencia << " and N.BDTIPOAPU = " << FTipoApuracao
      << " group by 1, 2 order by 1, 2";
    std::map<std::string, std::map<int, Currency>> wGrupos;
    for (const auto& l : wCon.ConsultaSQL(n.Texto()))
      wGrupos[l[0].AsStringDef()][static_cast<int>(l[1].AsInt64Def())] += l[2].IsNull() ? Currency() : l[2].AsCurrency();
    for (const auto& [wGrupo, wValores] : wGrupos) {
      std::string w = "5" + TextoES(Copy(wGrupo, 1, 1) + Copy(wGrupo, 3, 3), 4);
      for (int i = 1; i <= 5; ++i) {
        const auto v = wValores.find(i);
        w += GetValor(v == wValores.end() ? Currency() : v->second, 11,
                      "registro 5, grupo " + wGrupo + " valor " + std::to_string(i));
      }
      L.push_back(w);
      Conta(1);
    }
    if (const auto f = wItens["F"].find(18); f != wItens["F"].end() && RoundCurrency(f->second.Valor, 2).Raw() > 0) {
      L.push_back("F" + GetValor(f->second.Valor, 14, Campo("F", f->second)) + std::string(14 * 4, '0') +
                  std::string(60, '0') + std::string(14 * 2, '0'));
      Conta(8);
    }
    if (UpperCase(Trim(wCab[0][0].AsStringDef())) == "TRUE" && wLidos.count("12.01")) {
      std::string w = "N";
      for (int i = 1; i <= 4; ++i) {
        const auto f = wItens["12.01"].find(i);
        w += f == wItens["12.01"].end() ? std::string(10, '0') : GetValor(f->second.Valor, 10, Campo("N", f->second));
      }
      L.push_back(w);
      Conta(4);
    }
    L.push_back("D" + ZerosES(std::to_string(wTotal), 5, "registro D, total") +
                ZerosES(std::to_string(wNormal), 5, "registro D, normais") + "00000" "00000");
    return L;
  } catch (const Exception& e) {
    prRecusa = e.Message();
    return {};
  }
}

}  // namespace escrita
