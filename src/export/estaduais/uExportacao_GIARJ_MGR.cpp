#include "export/estaduais/uExportacao_GIARJ_MGR.h"

#include <algorithm>
#include <map>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

// The lines of one file being written: every amount written summed for 9999, the declarations counted.
struct TExportacao_GIARJ_MGR::TArquivoRJ {
  std::vector<std::string> Linhas;
  Currency Total;
  int Declaracoes = 0;

  // A V(w) field: the amount in cents, added to the file's total.
  std::string V(Currency prValor, int prTamanho, const std::string& prCampo) {
    const std::string w = GetValor(prValor, prCampo, prTamanho);
    Total += RoundCurrency(prValor, 2);
    return w;
  }
  // A record: its 845 characters and its number in the file.
  void Linha(const std::string& prCorpo) {
    // Counted in characters: the file is written in Windows-1252.
    if (Length(prCorpo) != 845)
      throw Exception("registro " + prCorpo.substr(0, 4) + " de " + std::to_string(Length(prCorpo) + 5) +
                      " caracteres (leiaute: 850)");
    Linhas.push_back(prCorpo + GetZeros(static_cast<long long>(Linhas.size()) + 1, 5, "número da linha"));
  }
};

namespace uExportacao_GIARJ_MGR_ {

std::string TextoRJ(const Variant& v, int prTamanho) {
  return TExportacao_GIA_Padrao_MGR::GetPreencheString(v.IsNull() ? std::string() : Trim(v.AsStringDef()), prTamanho);
}

Currency MoedaRJ(const Variant& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

std::string DataRJ(TDateTime prData) { return FormatDateTime("yyyymmddhhnnss", prData); }

}  // namespace uExportacao_GIARJ_MGR_

using uExportacao_GIARJ_MGR_::DataRJ;
using uExportacao_GIARJ_MGR_::MoedaRJ;
using uExportacao_GIARJ_MGR_::TextoRJ;

TExportacao_GIARJ_MGR* TExportacao_GIARJ_MGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacao_GIARJ_MGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "");
}

bool TExportacao_GIARJ_MGR::Inicializa() {
  const bool w = TExportacao_GIA_Padrao_MGR::Inicializa();
  FAgruparRegistros = false;
  FDataGeracao = TDateTime();
  return w;
}

std::string TExportacao_GIARJ_MGR::NomeArquivo(int prEmpresa, int prReferencia) {
  return "GIARJ_" + std::to_string(prEmpresa) + "_" + std::to_string(prReferencia) + ".TXT";
}

std::string TExportacao_GIARJ_MGR::NomeArquivoAgrupado(int prReferencia) {
  return "GIARJ_999999_" + std::to_string(prReferencia) + ".TXT";
}

std::string TExportacao_GIARJ_MGR::RegistroOcorrencia(int prTipo) {
  static const std::map<int, std::string> w{{20, "0160"}, {21, "0140"}, {22, "0150"}, {23, "0170"},
                                            {24, "0180"}, {25, "0190"}, {26, "0200"}};
  auto i = w.find(prTipo);
  return i == w.end() ? std::string() : i->second;
}

int TExportacao_GIARJ_MGR::CodigoIBGEUF(const std::string& prSiglaUF) {
  static const std::map<std::string, int> w{
      {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17}, {"MA", 21}, {"PI", 22},
      {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27}, {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32},
      {"RJ", 33}, {"SP", 35}, {"PR", 41}, {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};
  auto i = w.find(UpperCase(Trim(prSiglaUF)));
  return i == w.end() ? 0 : i->second;
}

long long TExportacao_GIARJ_MGR::CodigoLocalidade(long long prCodigoIBGE) {
  static const std::map<long long, long long> w{{1100106, 7332}, {1200104, 3},   {1200203, 6},   {1200252, 7},
                                                {1302603, 243},  {1303536, 259}, {1303569, 261}, {1304062, 270},
                                                {1400100, 7375}, {1400159, 7376}, {1600303, 307}, {1600600, 316}};
  auto i = w.find(prCodigoIBGE);
  return i == w.end() ? prCodigoIBGE : i->second;
}

void TExportacao_GIARJ_MGR::Execute() {
  if (Exportar())
    DlgInfOk("Arquivo exportado com sucesso!");
  else
    DlgInfOk("Não há informações à serem exportadas!");
}

namespace uExportacao_GIARJ_MGR_ {

// Register 0000 of a file.
std::string Registro0000(TDateTime prMomento) {
  return "0000" + DataRJ(prMomento) + "N" + TExportacao_GIA_Padrao_MGR::GetPreencheString("0.3.3.4", 10) +
         std::string(816, ' ');
}

}  // namespace uExportacao_GIARJ_MGR_

std::vector<std::string> TExportacao_GIARJ_MGR::Arquivo(int prEmpresa, int prReferencia, std::string& prRecusa) {
  TArquivoRJ a;
  try {
    a.Linha(uExportacao_GIARJ_MGR_::Registro0000(FDataGeracao.IsEmpty() ? Now() : FDataGeracao));
    if (!Declaracao(a, prEmpresa, prReferencia)) {
      prRecusa = "sem apuração da GIA-RJ; rode antes \"escrita apurar gia-rj\".";
      return {};
    }
    const std::string wTotal = a.V(a.Total, 25, "registro 9999, total");
    a.Linha("9999" + wTotal + GetZeros(a.Declaracoes, 5, "registro 9999, declarações") +
            GetZeros(static_cast<long long>(a.Linhas.size()) + 1, 5, "registro 9999, linhas") + std::string(806, ' '));
  } catch (const Exception& e) {
    prRecusa = e.Message();
    return {};
  }
  return a.Linhas;
}

bool TExportacao_GIARJ_MGR::Exportar() {
  if (!FAgruparRegistros) return TExportacao_GIA_Padrao_MGR::Exportar();
  FArquivos.clear();
  FRecusas.clear();
  FAvisos.clear();
  if (FEmpresas.empty()) return false;
  const int wFim = FReferenciaFinal > 0 ? FReferenciaFinal : FReferenciaInicial;
  TArquivoRJ a;
  a.Linha(uExportacao_GIARJ_MGR_::Registro0000(FDataGeracao.IsEmpty() ? Now() : FDataGeracao));
  int wUltima = 0;
  for (const std::string& e : FEmpresas) {
    const int wEmp = StrToIntDef(Trim(e), 0);
    for (int r = FReferenciaInicial; r > 0 && r <= wFim; r = r % 100 == 12 ? (r / 100 + 1) * 100 + 1 : r + 1) {
      if (FCancelado && FCancelado()) return false;
      // A declaration that cannot be written leaves the file as it was before it.
      const size_t wLinhas = a.Linhas.size(), wAvisos = FAvisos.size();
      const Currency wTotal = a.Total;
      const int wDeclaracoes = a.Declaracoes;
      try {
        if (!Declaracao(a, wEmp, r)) {
          FRecusas.push_back(GetRotulo(wEmp, r) + ": sem apuração da GIA-RJ; rode antes \"escrita apurar gia-rj\".");
          continue;
        }
        wUltima = std::max(wUltima, r);
      } catch (const Exception& x) {
        a.Linhas.resize(wLinhas);
        a.Total = wTotal;
        a.Declaracoes = wDeclaracoes;
        FAvisos.resize(wAvisos);
        FRecusas.push_back(GetRotulo(wEmp, r) + ": " + x.Message());
      }
    }
  }
  if (a.Declaracoes == 0) return false;
  const std::string wTotal = a.V(a.Total, 25, "registro 9999, total");
  a.Linha("9999" + wTotal + GetZeros(a.Declaracoes, 5, "registro 9999, declarações") +
          GetZeros(static_cast<long long>(a.Linhas.size()) + 1, 5, "registro 9999, linhas") + std::string(806, ' '));
  GravaArquivo(a.Linhas, NomeArquivoAgrupado(wUltima));
  return true;
}

bool TExportacao_GIARJ_MGR::Declaracao(TArquivoRJ& prArq, int prEmpresa, int prReferencia) {
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  TTextoSQL g("select G.BDRETIFICADORA from OKA_EMP_TGIARJGER G where G.BDCODPERIODO = 7 and G.BDCODEMP = ");
  g << prEmpresa << " and G.BDREFERENCIA = " << prReferencia;
  const auto wGer = wCon.ConsultaSQL(g.Texto());
  if (wGer.empty()) return false;
  const std::string wRotulo = GetRotulo(prEmpresa, prReferencia);
  ++prArq.Declaracoes;

  // The company, its accountant and its responsible partner.
  TTextoSQL c(
      "select coalesce((select first 1 R.BDIEEMP from TEMPRESAS_REF R where R.BDCODEMP = E.BDCODEMP and R.BDREFEMP "
      "<= ");
  c << prReferencia
    << " and R.BDIEEMP is not null order by R.BDREFEMP desc), E.BDIEEMP), E.BDEMAILEMP, C.BDNOMECONT, C.BDDDDCONT, "
       "C.BDFONECONT, S.BDNOMSOC, S.BDDDDSOC, S.BDTELRESSOC from TEMPRESAS E left join TCONTADOR_PADRAO C on "
       "(C.BDCODCONT = E.BDCODCONTYK) left join VW_EMPRESAS_TSOC_REF S on (S.BDCODEMP = E.BDCODEMP and S.BDCODSOC = "
       "(select min(S2.BDCODSOC) from VW_EMPRESAS_TSOC_REF S2 where S2.BDCODEMP = E.BDCODEMP and "
       "upper(S2.BDRESPONSAVELSOC) = 'TRUE')) where E.BDCODEMP = "
    << prEmpresa;
  const auto wEmp = wCon.ConsultaSQL(c.Texto());
  if (wEmp.empty()) throw Exception("empresa não cadastrada");
  const auto& e = wEmp[0];

  // The worksheet's values.
  TTextoSQL v("select R.BDCODQUADRO, R.BDNUMCAMPO, R.BDVALOR from OKA_EMP_TGIARJGERREG R where R.BDCODPERIODO = 7 "
              "and R.BDCODEMP = ");
  v << prEmpresa << " and R.BDREFERENCIA = " << prReferencia;
  std::map<std::pair<int, int>, Currency> wValores;
  for (const auto& l : wCon.ConsultaSQL(v.Texto()))
    wValores[{static_cast<int>(l[0].AsInt64Def()), static_cast<int>(l[1].AsInt64Def())}] = MoedaRJ(l[2]);
  auto Apurado = [&](int q, int f) {
    auto i = wValores.find({q, f});
    return i == wValores.end() ? Currency() : i->second;
  };
  TTextoSQL n("select N.BDPREFIXONAT, N.BDCODQUADRO, N.BDNUMCAMPO, N.BDVALOR, Q.BDCODTIPO from OKA_EMP_TGIARJGERNAT N "
              "left join OKA_ESTADOS_TCONFGIARJQ Q on (Q.BDCODQUADRO = N.BDCODQUADRO) where N.BDCODPERIODO = 7 and "
              "N.BDCODEMP = ");
  n << prEmpresa << " and N.BDREFERENCIA = " << prReferencia << " order by N.BDCODNAT, N.BDCODQUADRO, N.BDNUMCAMPO";
  const auto wNat = wCon.ConsultaSQL(n.Texto());
  auto SomaNaturezas = [&](int q, int f) {
    Currency w;
    for (const auto& l : wNat)
      if (l[1].AsInt64Def() == q && l[2].AsInt64Def() == f) w += MoedaRJ(l[3]);
    return w;
  };
  TTextoSQL o(
      "select O.BDCODTIPOOCOGIA, O.BDORDEM, C.BDCODSEQOCO, O.BDVALOR, O.BDDESCRICAO, O.BDCOMP1, O.BDCOMP2, "
      "O.BDCODSEQOCO, C.BDORDEM from OKA_EMP_TOCOGIARJ O left join OKA_BASE_TCODOCORJ C on (C.BDORDEM = "
      "O.BDCODSEQOCO) where O.BDCODEMP = ");
  o << prEmpresa << " and O.BDREFERENCIA = " << prReferencia << " order by O.BDCODTIPOOCOGIA, O.BDORDEM";
  const auto wOco = wCon.ConsultaSQL(o.Texto());
  TTextoSQL s(
      "select S.BDSERIE, S.BDSUBSERIE, S.BDNUMDOCINI, S.BDDATAEMISSAO, S.BDVALORNOTA, sum(I.BDISENTASICMS), "
      "T.BDCGCTER, coalesce((select first 1 R.BDINSCSUFRAMATER from TTERCEIRO_REF R where R.BDCODTER = T.BDCODTER and "
      "coalesce(trim(R.BDINSCSUFRAMATER), '') <> '' order by iif(R.BDREFEMP <= S.BDREFLAN, 0, 1), iif(R.BDREFEMP <= "
      "S.BDREFLAN, -R.BDREFEMP, R.BDREFEMP)), T.BDINSCSUFRAMATER), CID.BDCODIBGE from OKA_EMP_TMOVSAI S join "
      "OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = S.BDCODEMP and I.BDCHAVE = S.BDCHAVE) join TTERCEIRO T on "
      "(T.BDCODTER = S.BDCODTER) left join TCIDADE CID on (CID.BDCODCID = T.BDCODCID) where S.BDCODEMP = ");
  s << prEmpresa << " and S.BDREFLAN = " << prReferencia << " and ";
  TTextoSQL s2(
      " and substring(cast(I.BDCODNAT as varchar(12)) from 1 for 4) in ('5109', '5110', '6109', '6110') group by "
      "S.BDCHAVE, S.BDREFLAN, S.BDSERIE, S.BDSUBSERIE, S.BDNUMDOCINI, S.BDDATAEMISSAO, S.BDVALORNOTA, T.BDCODTER, "
      "T.BDCGCTER, "
      "T.BDINSCSUFRAMATER, CID.BDCODIBGE order by S.BDNUMDOCINI, S.BDCHAVE");
  std::vector<std::vector<Variant>> wSuframa;
  for (const auto& l : wCon.ConsultaSQL(s.Texto() + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("S") + s2.Texto()))
    if (!Trim(l[7].AsStringDef()).empty()) wSuframa.push_back(l);

  // 0110, the declaration.
  const std::string wIE = SoNumeros(e[0].AsStringDef());
  const std::string wRef = std::to_string(prReferencia);
  bool wOutrosDevidos = false;
  for (const auto& l : wOco) wOutrosDevidos = wOutrosDevidos || l[0].AsInt64Def() == 26;
  const bool wRetificadora = UpperCase(Trim(wGer[0][0].AsStringDef())) == "TRUE";
  prArq.Linha(
      "0110" + std::string(15, '0') + GetZeros(wIE.empty() ? 0 : StrToInt64Def(wIE, 0), 8, "registro 0110, inscrição estadual") +
      wRef.substr(0, 4) + wRef.substr(4, 2) + (wRetificadora ? "S" : "N") + "M" + TextoRJ(e[5], 64) + TextoRJ(e[6], 4) +
      TextoRJ(e[7], 8) + TextoRJ(e[2], 64) + TextoRJ(e[1], 40) + TextoRJ(e[3], 4) + TextoRJ(e[4], 8) +
      prArq.V(Apurado(6, 11), 15, "registro 0110, quadro 6 campo 11") +
      prArq.V(Apurado(10, 11), 15, "registro 0110, quadro 10 campo 11") + std::string(510, ' ') +
      prArq.V(Currency(), 15, "registro 0110") + prArq.V(Currency(), 15, "registro 0110") +
      prArq.V(Currency(), 15, "registro 0110") + prArq.V(Currency(), 15, "registro 0110") +
      (SomaNaturezas(2, 26) > Currency() || SomaNaturezas(3, 35) > Currency() ? "N" : "S") +
      (Apurado(9, 1) > Currency() || Apurado(10, 6) > Currency() ? "N" : "S") + (wOutrosDevidos ? "N" : "S") +
      (wSuframa.empty() ? "S" : "N") + std::string(14, ' '));

  // 0120 (entries: quadro 2, or a quadro of entries per nature, type 2) and 0130 per CFOP: the amounts
  // of its first seven fields, summed over the natures of the CFOP.
  for (size_t i = 0; i < wNat.size();) {
    const long long wCFOP = wNat[i][0].AsInt64Def();
    std::map<int, Currency> wCampos;
    int wQuadro = 0;
    for (; i < wNat.size() && wNat[i][0].AsInt64Def() == wCFOP; ++i) {
      wCampos[static_cast<int>(wNat[i][2].AsInt64Def())] += MoedaRJ(wNat[i][3]);
      wQuadro = static_cast<int>(wNat[i][1].AsInt64Def());
      if (wNat[i][4].AsInt64Def() == 2) wQuadro = 2;
    }
    const std::string wReg = wQuadro == 2 ? "0120" : "0130";
    std::string l = wReg + std::string(15, '0') + GetZeros(wCFOP, 4, "registro " + wReg + ", CFOP");
    static const char* cNomes[] = {"valor contábil", "base do ICMS", "ICMS", "isentas", "outras", "base do ST", "ICMS ST"};
    auto c = wCampos.begin();
    for (int k = 0; k < 7; ++k) {
      const Currency wValor = c == wCampos.end() ? Currency() : (c++)->second;
      l += prArq.V(wValor, 15, "registro " + wReg + " do CFOP " + std::to_string(wCFOP) + ", " + cNomes[k]);
    }
    prArq.Linha(l + std::string(717, ' '));
  }

  // The occurrences: types 20 to 26 with their code.
  for (const auto& r : wOco) {
    const int wTipo = static_cast<int>(r[0].AsInt64Def());
    const std::string wReg = RegistroOcorrencia(wTipo);
    const std::string wQual = wRotulo + ", ocorrência " + std::to_string(wTipo) + "/" + r[1].AsStringDef();
    if (wReg.empty()) {
      FAvisos.push_back(wQual + ": tipo sem registro na GIA-RJ (20 a 26); não exportada.");
      continue;
    }
    if (r[8].IsNull()) {
      FAvisos.push_back(wQual + ": código " + r[7].AsStringDef() + " não cadastrado; não exportada.");
      continue;
    }
    prArq.Linha(wReg + std::string(15, '0') +
                GetZeros(r[2].IsNull() ? 0 : r[2].AsInt64Def(), 5, "registro " + wReg + ", código da ocorrência") +
                prArq.V(MoedaRJ(r[3]), 15, "registro " + wReg + ", valor") + TextoRJ(r[4], 150) + TextoRJ(r[5], 120) +
                TextoRJ(r[6], 120) + std::string(360 + 56, ' '));
  }

  // 0210 and 0220: one line per state of quadros 21 and 22, fields 1 to 5 (1 to 6).
  for (int wQ : {21, 22}) {
    const std::string wReg = wQ == 21 ? "0210" : "0220";
    const int wCampos = wQ == 21 ? 5 : 6;
    TTextoSQL q("select U.BDSIGLAUF, Q.BDNUMCAMPO, sum(Q.BDVALOR) from ");
    q.Identificador(wQ == 21 ? "OKA_EMP_TGIARJGERQ21" : "OKA_EMP_TGIARJGERQ22")
        << " Q left join TUF U on (U.BDCODUF = Q.BDCODUF) where Q.BDCODUF is not null and Q.BDCODPERIODO = 7 and "
           "Q.BDCODEMP = "
        << prEmpresa << " and Q.BDREFERENCIA = " << prReferencia
        << " group by Q.BDCODUF, U.BDSIGLAUF, Q.BDNUMCAMPO order by Q.BDCODUF, Q.BDNUMCAMPO";
    const auto wLinhas = wCon.ConsultaSQL(q.Texto());
    for (size_t i = 0; i < wLinhas.size();) {
      const std::string wUF = Trim(wLinhas[i][0].AsStringDef());
      std::vector<Currency> wValor(wCampos);
      for (; i < wLinhas.size() && Trim(wLinhas[i][0].AsStringDef()) == wUF; ++i) {
        const int f = static_cast<int>(wLinhas[i][1].AsInt64Def());
        if (f >= 1 && f <= wCampos) wValor[f - 1] += MoedaRJ(wLinhas[i][2]);
      }
      std::string l = wReg + std::string(15, '0') + GetZeros(CodigoIBGEUF(wUF), 3, "registro " + wReg + ", estado");
      for (int f = 0; f < wCampos; ++f)
        l += prArq.V(wValor[f], 15, "registro " + wReg + " de " + wUF + ", campo " + std::to_string(f + 1));
      prArq.Linha(l + std::string(wQ == 21 ? 748 : 733, ' '));
    }
  }

  // 0230: the notes to the free-trade area.
  for (const auto& l : wSuframa) {
    const std::string wNota = "registro 0230 da nota " + l[2].AsStringDef();
    const std::string wCNPJ = SoNumeros(l[6].AsStringDef());
    if (wCNPJ.size() > 14) throw Exception(wNota + ": CNPJ do destinatário com mais de 14 dígitos");
    prArq.Linha("0230" + std::string(15, '0') +
                GetZeros(l[8].IsNull() ? 0 : CodigoLocalidade(l[8].AsInt64Def()), 8, wNota + ", localidade") +
                TextoRJ(l[0], 3) + TextoRJ(l[1], 2) + GetZeros(l[2].AsInt64Def(), 6, wNota + ", número") +
                (l[3].IsNull() ? std::string(14, '0') : DataRJ(l[3].AsDateTime())) +
                prArq.V(MoedaRJ(l[4]), 15, wNota + ", valor da nota") +
                prArq.V(MoedaRJ(l[5]), 15, wNota + ", ICMS isento") + std::string(14 - wCNPJ.size(), '0') + wCNPJ +
                GetZeros(StrToInt64Def(SoNumeros(l[7].AsStringDef()), 0), 9, wNota + ", inscrição SUFRAMA") +
                std::string(740, ' '));
  }
  return true;
}

}  // namespace escrita
