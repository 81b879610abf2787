#include "export/federal/uExportacaoDMEDMGR.h"

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <tuple>

#include "entries/taxes/uOKA_EMP_TMOVSERDMED.h"
#include "platform/enlace/SalvarArquivo.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

// A holder with the sum of what was received from it and its beneficiaries, by name, CPF and birth
// date.
struct TExportacaoDMEDMGR::TTitular {
  std::string Nome;
  Currency Valor;
  std::map<std::tuple<std::string, TDateTime, std::string>, Currency> Beneficiarios;  // CPF, birth, name
};

namespace uExportacaoDMEDMGR_ {

std::string DigitosDmed(const std::string& s) { return TString_KVT::GetRetornaSoNumeros(s); }
std::string TextoDmed(const Variant& v) { return v.IsNull() ? std::string() : Trim(v.AsString()); }
Currency ValorDmedCol(const Variant& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }
// A name as the file takes it: without punctuation signs (the field separator among them).
std::string NomeDmed(const std::string& s) {
  std::string w;
  for (char c : s) {
    if (std::string("|'.,;:!?\"()[]{}/\\*&%$#@+=<>^~`_-").find(c) != std::string::npos) continue;
    if (c == ' ' && (w.empty() || w.back() == ' ')) continue;
    w += c;
  }
  return Trim(w);
}
// The first prN characters (not bytes) of a UTF-8 text.
std::string InicioDmed(const std::string& s, size_t prN) {
  size_t n = 0, i = 0;
  for (; i < s.size() && n < prN; ++n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  }
  return s.substr(0, std::min(i, s.size()));
}
std::string FimDmed(const std::string& s, size_t prN) { return s.size() <= prN ? s : s.substr(s.size() - prN); }
// A CPF, masked or not: its eleven digits (empty when it is not one).
std::string CPFDmed(const std::string& s) {
  const std::string d = DigitosDmed(s);
  return d.size() == 11 ? d : std::string();
}
std::string Linha(std::initializer_list<std::string> prCampos) {
  std::string w;
  for (const std::string& c : prCampos) w += c + "|";
  return w;
}

}  // namespace uExportacaoDMEDMGR_

TExportacaoDMEDMGR::~TExportacaoDMEDMGR() { SetInconsistencias_KVT(nullptr); }

TExportacaoDMEDMGR* TExportacaoDMEDMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoDMEDMGR>(prOwner, "dmYKEmpresaConsulta", "TBOKA_INT_TDACON", "OKA_INT_TDACON", 0, tpTable,
                                     "");
}

bool TExportacaoDMEDMGR::Inicializa() {
  const bool w = TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  DecRet = SitEsp = false;
  NrRec.clear();
  FEmpresasFiltro.clear();
  DataEvento = TDateTime();
  FAnoRef = 0;
  return w;
}

void TExportacaoDMEDMGR::SetInconsistencias_KVT(TInconsistencias_KVT* prLista) {
  TrocaReferencia(this, FInconsistencias, prLista);
}

void TExportacaoDMEDMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_DataIniFim_DBMGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FInconsistencias) FInconsistencias = nullptr;
}

std::string TExportacaoDMEDMGR::IdLeiaute(int prAnoRef) {
  switch (prAnoRef) {
    case 2013: return "D2013L";
    case 2014: return "S2602K";
    case 2015: return "S8859L";
    case 2016: return "L9368Z";
    case 2017: return "P8915U";
    case 2018: return "S5830B";
    default: return std::string();
  }
}

std::string TExportacaoDMEDMGR::ValorDmed(Currency prValor) {
  return uExportacaoDMEDMGR_::DigitosDmed(prValor.ToFixed(2, ','));
}

// ---- one head office's file

TTextoSQL TExportacaoDMEDMGR::DocumentosDmed(int prEmpresa) const {
  const TDateTime wIni = GetDataIni()->GetData(), wFim = GetDataFim()->GetData();
  // The entries that count: services rendered by the company or its branches in the period, not
  // cancelled, with items, none of an activity left out of the DMED.
  TTextoSQL wDocs(" from OKA_EMP_TMOVSER S left join OKA_EMP_TMOVSERDMED D on (D.BDCODEMP = S.BDCODEMP and D.BDCHAVE = "
                  "S.BDCHAVE) left join VW_TTERCEIRO T on (T.BDCODTER = S.BDCODTER) where S.BDCODEMP in (select "
                  "E.BDCODEMP from TEMPRESAS E where E.BDCODEMP = ");
  wDocs << prEmpresa << " or E.BDCODMATRIZ = " << prEmpresa << ") and S.BDDATAEMISSAO between ";
  wDocs.Data(wIni) << " and ";
  wDocs.Data(wFim) << " and coalesce(S.BDCODSITNF, 0) not in (2, 3, 4, 5) and coalesce(S.BDTIPLAN, 0) = 0 and exists "
                      "(select 1 from OKA_EMP_TMOVSERITENS I where I.BDCODEMP = S.BDCODEMP and I.BDCHAVE = S.BDCHAVE) "
                      "and not exists (select 1 from OKA_EMP_TMOVSERITENS I join TATVMUNICIPAL A on (A.BDCODATVM = "
                      "I.BDCODATVM) where I.BDCODEMP = S.BDCODEMP and I.BDCHAVE = S.BDCHAVE and "
                      "upper(coalesce(A.BDNAOEXPORTADMED, 'FALSE')) = 'TRUE')";
  return wDocs;
}

std::string TExportacaoDMEDMGR::GetSQLTitulares(int prEmpresa) const {
  const TTextoSQL wDocs = DocumentosDmed(prEmpresa);
  TTextoSQL q("select S.BDCODEMP, S.BDCHAVE, D.BDCPFRESP, D.BDNOMERESP, T.BDCGCTER, T.BDNOMETER, D.BDCPEFRESPDMED, "
              "D.BDNOMERESPDEMED, (select sum(I.BDVLRCONTAB) from OKA_EMP_TMOVSERITENS I where I.BDCODEMP = S.BDCODEMP "
              "and I.BDCHAVE = S.BDCHAVE), (select sum(B.BDVALOR) from OKA_EMP_TMOVSERDMEDBEM B where B.BDCODEMP = "
              "S.BDCODEMP and B.BDCHAVE = S.BDCHAVE), D.BDCODEMP");
  q << wDocs << " order by S.BDCODEMP, S.BDCHAVE";
  return q.Texto();
}


std::vector<std::string> TExportacaoDMEDMGR::Arquivo(int prEmpresa, const std::vector<Variant>& c) {
  using namespace uExportacaoDMEDMGR_;
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  const TDateTime wIni = GetDataIni()->GetData();
  std::vector<std::string> w;
  w.push_back(Linha({IntToStr(FAnoRef), IntToStr(YearOf(wIni)), DecRet ? "S" : "N", DecRet ? NrRec : std::string(),
                     IdLeiaute(FAnoRef)}));
  w.front() = "Dmed|" + w.front();
  // The accountant.
  TTextoSQL k("select K.BDCPFCONT, K.BDNOMECONT, K.BDDDDCONT, K.BDFONECONT, K.BDDDDFAXCONT, K.BDFAXCONT, K.BDEMAILCONT "
              "from TCONTADOR_PADRAO K where K.BDCODCONT = ");
  k << static_cast<int>(c[4].IsNull() ? 0 : c[4].AsInt64());
  const auto wK = wCon.ConsultaSQL(k.Texto());
  if (wK.empty()) {
    // The declaration names who filled it in: without the company's accountant it cannot be made.
    if (FInconsistencias)
      FInconsistencias->Add_Erro("Empresa: " + IntToStr(prEmpresa) + " - " + TextoDmed(c[2]) +
                                 " sem contador cadastrado: a Dmed precisa do responsável pelo preenchimento (RESPO).");
    return {};
  }
  {
    const auto& r = wK[0];
    const size_t wDigFone = FAnoRef == 2013 ? 9 : 8;
    w.push_back(Linha({"RESPO", DigitosDmed(TextoDmed(r[0])), InicioDmed(NomeDmed(TextoDmed(r[1])), 60),
                       DigitosDmed(TextoDmed(r[2])).substr(0, 2), FimDmed(DigitosDmed(TextoDmed(r[3])), wDigFone), "",
                       FimDmed(DigitosDmed(TextoDmed(r[5])), wDigFone), InicioDmed(TextoDmed(r[6]), 50)}));
  }
  // The responsible partner.
  TTextoSQL s("select first 1 S.BDCGCCEISOC from VW_EMPRESAS_TSOC_REF S where S.BDCODEMP = ");
  s << prEmpresa << " and upper(S.BDRESPONSAVELSOC) = 'TRUE' order by S.BDCODSOC";
  const auto wS = wCon.ConsultaSQL(s.Texto());
  const int wTipo = static_cast<int>(c[5].IsNull() ? 0 : c[5].AsInt64());
  w.push_back(Linha({"DECPJ", DigitosDmed(TextoDmed(c[3])), InicioDmed(NomeDmed(TextoDmed(c[2])), 150),
                     wTipo == 0 ? std::string() : IntToStr(wTipo), TextoDmed(c[6]), TextoDmed(c[7]),
                     wS.empty() ? std::string() : DigitosDmed(TextoDmed(wS[0][0])), SitEsp ? "S" : "N",
                     SitEsp && !DataEvento.IsEmpty() ? FormatDateTime("yyyymmdd", DataEvento) : std::string(),
                     wTipo == 1 ? std::string() : std::string("S")}));
  w.push_back("PSS|");

  std::map<std::string, TTitular> wTitulares;
  std::map<std::pair<int, int>, std::string> wTitularDoc;
  for (const auto& r : wCon.ConsultaSQL(GetSQLTitulares(prEmpresa))) {
    const bool wComDmed = !r[10].IsNull();
    const std::string wCPFDmed = CPFDmed(TextoDmed(r[2]));
    const bool wPeloDmed = !DigitosDmed(TextoDmed(r[2])).empty();
    const std::string wCPF = wPeloDmed ? wCPFDmed : CPFDmed(TextoDmed(r[4]));
    if (wCPF.empty()) continue;  // a holder is a person: a CNPJ participant is none
    const std::string wNome =
        StringReplace(StringReplace(wPeloDmed && !TextoDmed(r[3]).empty() ? TextoDmed(r[3]) : TextoDmed(r[5]), "'", "",
                                    {rfReplaceAll}),
                      ".", "", {rfReplaceAll});
    wTitularDoc[{static_cast<int>(r[0].AsInt64()), static_cast<int>(r[1].AsInt64())}] = wCPF;
    TTitular& t = wTitulares[wCPF];
    if (NomeDmed(wNome) > t.Nome) t.Nome = NomeDmed(wNome);
    // A payer named in the DMED data must be the holder.
    const std::string wPagador = DigitosDmed(TextoDmed(r[6]));
    if (wComDmed && !wPagador.empty() && !TextoDmed(r[7]).empty() && wPagador != wCPF) continue;
    Currency v = ValorDmedCol(r[8]);
    if (!r[9].IsNull()) v -= ValorDmedCol(r[9]);
    t.Valor += v;
  }
  // The beneficiaries of the same entries, under their entry's holder: those of the companies'
  // services of the period, by key; an entry that does not count has no holder above.
  TTextoSQL b("select B.BDCODEMP, B.BDCHAVE, B.BDNOMERESP, B.BDCPFRESP, max(B.BDDATANASCDMED), max(B.BDVALOR) from "
              "TEMPRESAS E join OKA_EMP_TMOVSER S on (S.BDCODEMP = E.BDCODEMP) join OKA_EMP_TMOVSERDMEDBEM B on "
              "(B.BDCODEMP = S.BDCODEMP and B.BDCHAVE = S.BDCHAVE) where (E.BDCODEMP = ");
  b << prEmpresa << " or E.BDCODMATRIZ = " << prEmpresa << ") and S.BDDATAEMISSAO between ";
  b.Data(GetDataIni()->GetData()) << " and ";
  b.Data(GetDataFim()->GetData())
      << " and trim(coalesce(B.BDNOMERESP, '')) <> '' group by B.BDCODEMP, B.BDCHAVE, B.BDNOMERESP, B.BDCPFRESP";
  for (const auto& r : wCon.ConsultaSQL(b.Texto())) {
    auto it = wTitularDoc.find({static_cast<int>(r[0].AsInt64()), static_cast<int>(r[1].AsInt64())});
    if (it == wTitularDoc.end()) continue;
    const std::string wCPF = DigitosDmed(TextoDmed(r[3]));
    if (wCPF == it->second) continue;  // the holder is not a beneficiary of its own
    TDateTime wNasc = r[4].IsNull() ? TDateTime() : r[4].AsDateTime();
    wTitulares[it->second].Beneficiarios[{wCPF, wNasc, NomeDmed(TextoDmed(r[2]))}] += ValorDmedCol(r[5]);
  }
  for (const auto& [wCPF, t] : wTitulares) {
    ++FTitulares;
    w.push_back(Linha({"RPPSS", wCPF, t.Nome, t.Valor.IsZero() ? std::string() : ValorDmed(t.Valor)}));
    // Without CPF first (by birth date), then by CPF.
    std::vector<std::pair<std::tuple<std::string, TDateTime, std::string>, Currency>> wBen(t.Beneficiarios.begin(),
                                                                                          t.Beneficiarios.end());
    std::stable_sort(wBen.begin(), wBen.end(), [](const auto& x, const auto& y) {
      const std::string& a = std::get<0>(x.first);
      const std::string& c2 = std::get<0>(y.first);
      if (a.empty() != c2.empty()) return a.empty();
      if (a.empty()) return std::get<1>(x.first) < std::get<1>(y.first);
      return a < c2;
    });
    for (const auto& [k2, v] : wBen) {
      ++FBeneficiarios;
      const TDateTime n = std::get<1>(k2);
      w.push_back(Linha({"BRPPSS", std::get<0>(k2), n.IsEmpty() ? std::string() : FormatDateTime("yyyymmdd", n),
                         std::get<2>(k2), ValorDmed(v)}));
    }
  }
  if (wTitulares.empty()) return {};
  w.push_back("FIMDmed|");
  return w;
}

// ---- the run

void TExportacaoDMEDMGR::Execute() {
  using namespace uExportacaoDMEDMGR_;
  FEmpresasFiltro.clear();
  FArquivosGravados.clear();
  FArquivosComErro.clear();
  FTitulares = FBeneficiarios = 0;
  if (FInconsistencias && !GetSequenciaRelatorioAtiva()) FInconsistencias->Clear();
  if (!GetCodEmp() || !GetDataIni() || !GetDataFim()) return;
  const TDateTime wIni = GetDataIni()->GetData();
  const int wAnoHoje = YearOf(Hoje.IsEmpty() ? Date() : Hoje);
  FAnoRef = YearOf(wIni) == wAnoHoje ? YearOf(wIni) : YearOf(wIni) + 1;
  std::vector<int> wEmpresas = GetCodEmp()->GetListaSelecionados();
  if (wEmpresas.empty() && GetCodEmp()->GetCodigo() > 0) wEmpresas.push_back(GetCodEmp()->GetCodigo());
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr, tspDoubleProgressCancel));
  struct TFimStatus {
    TfrStatusProcesso* S;
    ~TFimStatus() { S->Finalize(); }
  } wFimStatus{wStatus.get()};
  wStatus->setProcessCaption("Exportando DMED, aguarde...");
  wStatus->setPrimaryMaxProgress(static_cast<int>(wEmpresas.size()));
  bool wTentou = false;
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  for (int wEmp : wEmpresas) {
    if (wStatus->getCancel() || wStatus->getFinalized()) return;
    wStatus->setPrimaryStatusLabel("Empresa: " + IntToStr(wEmp));
    TTextoSQL e("select E.BDCODEMP, E.BDCODMATRIZ, E.BDNOMEMP, E.BDCNPJEMP, E.BDCODCONTYK, F.BDTIPODECLARANTEDMED, "
                "E.BDREGISTROANSDMED, E.BDNUMEROCNESDMED from TEMPRESAS E left join VW_OKA_BASE_TEMPPARFED F on "
                "(F.BDCODEMP = E.BDCODEMP) where E.BDCODEMP = ");
    e << wEmp;
    const auto r = wCon.ConsultaSQL(e.Texto());
    if (r.empty()) continue;
    const auto& c = r[0];
    const std::string wRotulo = "Empresa: " + IntToStr(wEmp) + " - " + TextoDmed(c[2]);
    const int wMatriz = c[1].IsNull() ? 0 : static_cast<int>(c[1].AsInt64());
    if (wMatriz > 0 && wMatriz != wEmp) {
      if (FInconsistencias)
        FInconsistencias->Add_Informativo(wRotulo + " é uma filial e deve ser exportada junto com a matriz!");
    } else if (!TOKA_EMP_TMOVSERDMEDMGR::GetMovimentaDmed(this, wEmp)) {
      if (FInconsistencias) FInconsistencias->Add_Informativo(wRotulo + " não está configurada para exportar Dmed!");
    } else {
      const std::vector<std::string> wLinhas = Arquivo(wEmp, c);
      if (!wLinhas.empty()) {
        wTentou = true;
        const std::string wNome = CaminhoDestino("DMED_" + TStrings_Padrao_KVT_Unificado::GetPreencheEsquerda(
                                                                   IntToStr(wEmp), 4, '0') +
                                                 "_" + IntToStr(YearOf(GetDataFim()->GetData())) + ".txt");
        try {
          if (!SalvarArquivoPorPartes(wNome, [&](std::ostream& o) {
                for (const std::string& l : wLinhas) o << Utf8ToWin1252(l) << "\r\n";
              }))
            throw Exception("a pasta não existe");
          FArquivosGravados.push_back(wNome);
        } catch (const std::exception& x) {
          FArquivosComErro.push_back(wNome);
          if (FInconsistencias) FInconsistencias->Add_Erro("Arquivo " + wNome + " não gravado: " + x.what());
        }
      }
    }
    wStatus->setPrimaryStatusProgress(wStatus->getPrimaryStatusProgress() + 1);
  }
  if (FInconsistencias && FInconsistencias->Count() > 0) GetRespondedorDialogo().MostraInconsistencias(*FInconsistencias, "DMED");
  if (!wTentou)
    DlgInfOk("Nenhum arquivo exportado!");
  else if (FArquivosComErro.empty())
    DlgInfOk("Arquivo(s) exportado(s) com sucesso!");
}

}  // namespace escrita
